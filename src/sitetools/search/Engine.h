#pragma once

#include <string>
#include <vector>

namespace vimek {

class Settings;

// A web search the user can choose for typed words that are not an address.
struct Engine {
    // The stored choice under "engine", lower case.
    std::string id;
    std::string name;
    // The search address, with "%s" where the percent-encoded words go.
    std::string url;
    // A short line shown beside the name in the choice.
    std::string note;

    bool operator==(const Engine&) const = default;

    // The built-in engines, in the order they are offered.
    static const std::vector<Engine>& all();
    // The engine named by the setting "engine", read afresh on every call; DuckDuckGo when
    // the setting names none of the built-in engines (ids are compared exactly).
    static Engine current(Settings& settings);
};

} // namespace vimek
