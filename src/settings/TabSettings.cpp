/*
 * Describes the rows of two settings pages as data: a title, a hint, a settings key, a default
 * and, for choices, a list of values with their labels. The four choice functions supply those
 * lists, and the two row functions at the end tie them to keys. A default has to be one of its
 * list's values, so a change to a list must be checked against the row that uses it.
 */
#include "settings/TabSettings.h"

namespace vimek {

// Values are minutes, with 0 for Never. The list is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const ChoiceOptions<std::int64_t>& sleepChoices()
{
    static const ChoiceOptions<std::int64_t> choices{{{0, "Never"}, {15, "After 15 minutes"}, {30, "After 30 minutes"},
        {60, "After an hour"}, {240, "After 4 hours"}}};
    return choices;
}

// Values are hours, unlike the minutes of sleepChoices(): a week is 7 × 24 = 168 and 30 days are
// 30 × 24 = 720.
const ChoiceOptions<std::int64_t>& archiveChoices()
{
    static const ChoiceOptions<std::int64_t> choices{{{0, "Never"}, {12, "After 12 hours"}, {24, "After a day"},
        {168, "After a week"}, {720, "After 30 days"}}};
    return choices;
}

const ChoiceOptions<std::string>& newTabPositionChoices()
{
    static const ChoiceOptions<std::string> choices{{{"next", "Next to the current tab"}, {"end", "At the end"}}};
    return choices;
}

const ChoiceOptions<std::string>& glanceModifierChoices()
{
    // The value stays "option" while the label says Alt; glanceSettingRow() names that value as
    // its default, so the two must change together.
    static const ChoiceOptions<std::string> choices{{{"option", "Alt-click"}, {"shift", "Shift-click"}}};
    return choices;
}

std::vector<SettingRow> tabSettingRows()
{
    return {
        SettingRow::toggle("Preview a tab when you rest the pointer on it",
            "A picture of the page from when you last looked at it.", "tabHoverPreviews", true),
        SettingRow::textChoice("New tabs open", "Links you open in a new tab, and tabs from Ctrl+T.", "newTabPosition",
            "next", newTabPositionChoices(), 200),
        SettingRow::toggle("Closing a tab goes back to the one that opened it",
            "Open a link in a new tab, read it, Ctrl+W: you're back where you were.", "closeGoesBack", true),
        SettingRow::toggle("Memory Saver",
            "Keeps only your three most recent background tabs loaded. Pins, favorites, tabs playing sound, on a call "
            "or holding something you typed stay awake.",
            "memorySaver", true),
        SettingRow::numberChoice("Sleep tabs you aren't using",
            "A tab you've left gives its memory back and keeps its place. Pick it and it's back.", "sleepMinutes", 30,
            sleepChoices(), 180),
        SettingRow::button("Sleep the others now", std::nullopt, "Sleep Now", "sleepNow"),
        SettingRow::numberChoice("Archive tabs you leave alone", "Pins stay. The Archive (Ctrl+Shift+A) brings them back.",
            "closeTabsAfterHours", 0, archiveChoices(), 180),
        // No row offers to float a video on leaving its tab: WebKitGTK has no
        // picture-in-picture window to float it in.
    };
}

SettingRow glanceSettingRow()
{
    return SettingRow::segments("Open a link in Glance with",
        "Hold the key and click any link. Right-click › Peek at Link works too.", "glanceModifier", "option",
        glanceModifierChoices(), 240);
}

} // namespace vimek
