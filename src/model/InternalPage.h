#pragma once

#include <string>

namespace vimek {

// A page of the browser's own shown in a window in place of the web content: the settings
// at one of their sections, or the welcome tour.
struct InternalPage {
    enum class Kind { Settings, Welcome };

    Kind kind = Kind::Settings;
    // The settings section's id; empty for the tour.
    std::string section;

    static InternalPage settings(std::string section) { return {Kind::Settings, std::move(section)}; }
    static InternalPage welcome() { return {Kind::Welcome, {}}; }
    bool isSettings() const { return kind == Kind::Settings; }

    friend bool operator==(const InternalPage&, const InternalPage&) = default;
};

} // namespace vimek
