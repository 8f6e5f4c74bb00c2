#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vimek {

class Settings;

// One line of the last step's "Keys worth knowing": the keys as the menu shows them, and
// what they do.
struct WelcomeKeyRow {
    std::string keys;
    std::string description;
    friend bool operator==(const WelcomeKeyRow&, const WelcomeKeyRow&) = default;
};

// The rows, in order. `keysFor` gives the keys the main menu binds to an action ("" when
// none; such a row is left out, since it would name no key). The glance row follows the
// glance modifier the user chose, and the AI row says whether AI is on.
std::vector<WelcomeKeyRow> welcomeKeyRows(const Settings& settings,
    const std::function<std::string(const std::string& action)>& keysFor);

} // namespace vimek
