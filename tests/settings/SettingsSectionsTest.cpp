/*
 * Checks which settings sections a typed filter finds, and in which order they are listed. Both
 * the list and the matching are plain functions, so no window or settings file is needed.
 */
#include "settings/SettingsSections.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// Runs the whole section list through the filter and keeps its order, so the expected titles below
// are in list order too.
std::vector<std::string> titlesFor(const std::string& filter)
{
    std::vector<std::string> titles;
    for (const auto& section : settingsSections())
        if (settingsSectionMatches(section, filter))
            titles.push_back(section.title);
    return titles;
}

} // namespace

TEST(SettingsSections, the_filter_finds_sections_by_title_and_words)
{
    using List = std::vector<std::string>;
    // A match may come from the title or from a section's other words: "SLEEP" finds Tabs although
    // the title does not hold it. Since matches count inside words, a short filter such as "ai"
    // finds more than one might expect.
    struct Case {
        const char* filter;
        List titles;
    } cases[] = {
        // Within words: "air" and "keychain" hold "ai".
        {"ai", {"Spaces", "Passwords", "AI", "Developer & AI agents"}},
        {"SLEEP", {"Tabs"}},
        {"Colour", {"Spaces"}},
        {"cookie", {"Privacy", "Sites"}},
        {"shortcut", {"Search", "Integrations", "Shortcuts"}},
        {"key", {"Search", "Passwords", "AI", "Integrations"}},
        // Found by its title alone.
        {"download", {"Downloads"}},
        // The text is taken as typed: the leading space counts.
        {" tabs", {}},
        {"qzx", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titlesFor(c.filter), c.titles) << '"' << c.filter << '"';
}

TEST(SettingsSections, an_empty_filter_lists_all_seventeen_in_order)
{
    // The whole list is compared, so a section that is missing, added or moved makes this fail. A
    // new section has to be entered here at its place.
    const std::vector<std::string> ids = {"general", "look", "tabs", "spaces", "glance", "search", "privacy", "sites",
        "passwords", "bookmarks", "downloads", "extensions", "ai", "features", "developer", "shortcuts", "about"};
    std::vector<std::string> listed;
    for (const auto& section : settingsSections())
        if (settingsSectionMatches(section, ""))
            listed.push_back(section.id);
    EXPECT_EQ(listed, ids);
}

TEST(SettingsSections, letter_case_is_ignored_but_accents_are_not)
{
    // "Général" is not "general": accents count; case does not, beyond ASCII too.
    EXPECT_EQ(titlesFor("GÉNÉRAL"), std::vector<std::string>{});
    EXPECT_EQ(titlesFor("GeNeRaL"), std::vector<std::string>{"General"});
}
