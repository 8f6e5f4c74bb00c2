#pragma once

#include "platform/JsonCodec.h"
#include "ui/ChoiceOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Settings;

// One row of a settings page that is bound straight to a settings key: its title, hint and
// control. The control writes the key on every change; a button runs the page's action
// of that name instead.
struct SettingRow {
    enum class Control { Switch, NumberChoice, TextChoice, TextSegments, Button };

    Control control = Control::Switch;
    std::string title;
    std::optional<std::string> hint;
    // The key the control writes; empty for a button.
    std::string key;
    // What the control shows while nothing is stored (the registered default).
    json::Json fallback;
    ChoiceOptions<std::int64_t> numbers;
    ChoiceOptions<std::string> texts;
    // The chooser's fixed width, in points; 0 for its natural width.
    int width = 0;
    // A button's title and the name of the page action it runs; a switch with an action
    // runs it after writing its key.
    std::string buttonTitle;
    std::string action;

    static SettingRow toggle(std::string title, std::optional<std::string> hint, std::string key, bool fallback);
    static SettingRow numberChoice(std::string title, std::optional<std::string> hint, std::string key,
        std::int64_t fallback, ChoiceOptions<std::int64_t> options, int width);
    static SettingRow textChoice(std::string title, std::optional<std::string> hint, std::string key,
        std::string fallback, ChoiceOptions<std::string> options, int width);
    static SettingRow segments(std::string title, std::optional<std::string> hint, std::string key,
        std::string fallback, ChoiceOptions<std::string> options, int width);
    static SettingRow button(std::string title, std::optional<std::string> hint, std::string buttonTitle,
        std::string action);
};

// The value a row's control shows now, read from the settings.
bool settingSwitchValue(const Settings& settings, const SettingRow& row);
std::int64_t settingNumberValue(const Settings& settings, const SettingRow& row);
std::string settingTextValue(const Settings& settings, const SettingRow& row);

} // namespace vimek
