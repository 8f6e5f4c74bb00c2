/*
 * Builds settings rows through factories and reads the value that a row currently shows. The two
 * chooser factories start from toggle for the title, hint and key, then overwrite the control and
 * fallback; segments starts from textChoice in turn. The fallback is JSON whose type follows the
 * control, so each reader checks that type before handing it to the settings as the default.
 */
#include "settings/SettingRow.h"

#include "platform/Settings.h"

namespace vimek {

SettingRow SettingRow::toggle(std::string title, std::optional<std::string> hint, std::string key, bool fallback)
{
    SettingRow row;
    row.control = Control::Switch;
    row.title = std::move(title);
    row.hint = std::move(hint);
    row.key = std::move(key);
    row.fallback = fallback;
    return row;
}

SettingRow SettingRow::numberChoice(std::string title, std::optional<std::string> hint, std::string key,
    std::int64_t fallback, ChoiceOptions<std::int64_t> options, int width)
{
    // The false is only a placeholder. The number must replace it below, or settingNumberValue
    // would find a boolean and use 0 as its default.
    SettingRow row = toggle(std::move(title), std::move(hint), std::move(key), false);
    row.control = Control::NumberChoice;
    row.fallback = fallback;
    row.numbers = std::move(options);
    row.width = width;
    return row;
}

SettingRow SettingRow::textChoice(std::string title, std::optional<std::string> hint, std::string key,
    std::string fallback, ChoiceOptions<std::string> options, int width)
{
    SettingRow row = toggle(std::move(title), std::move(hint), std::move(key), false);
    row.control = Control::TextChoice;
    row.fallback = std::move(fallback);
    row.texts = std::move(options);
    row.width = width;
    return row;
}

SettingRow SettingRow::segments(std::string title, std::optional<std::string> hint, std::string key,
    std::string fallback, ChoiceOptions<std::string> options, int width)
{
    // Only the control differs from a text chooser, so settingTextValue reads both kinds alike.
    SettingRow row = textChoice(std::move(title), std::move(hint), std::move(key), std::move(fallback),
        std::move(options), width);
    row.control = Control::TextSegments;
    return row;
}

SettingRow SettingRow::button(std::string title, std::optional<std::string> hint, std::string buttonTitle,
    std::string action)
{
    // Key and fallback keep their initial empty and null values, as a button stores nothing
    // itself.
    SettingRow row;
    row.control = Control::Button;
    row.title = std::move(title);
    row.hint = std::move(hint);
    row.buttonTitle = std::move(buttonTitle);
    row.action = std::move(action);
    return row;
}

bool settingSwitchValue(const Settings& settings, const SettingRow& row)
{
    // A fallback of another type, such as a button's null, gives false here instead of reaching
    // get<bool>().
    return settings.boolValue(row.key, row.fallback.is_boolean() && row.fallback.get<bool>());
}

std::int64_t settingNumberValue(const Settings& settings, const SettingRow& row)
{
    return settings.intValue(row.key, row.fallback.is_number() ? row.fallback.get<std::int64_t>() : 0);
}

std::string settingTextValue(const Settings& settings, const SettingRow& row)
{
    return settings.stringValue(row.key, row.fallback.is_string() ? row.fallback.get<std::string>() : std::string());
}

} // namespace vimek
