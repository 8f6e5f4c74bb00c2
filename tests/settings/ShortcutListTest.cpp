/*
 * Checks how a menu is turned into the groups of the shortcut list, and how a search narrows them.
 * A made-up menu goes through shortcutGroups, which tidies titles, writes the keys in readable
 * form and adds the mouse group; matchingShortcuts then filters those groups.
 */
#include "settings/ShortcutList.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// Each part is here for one rule: "Save Page As…" has an ellipsis to drop, "Print" has no keys,
// and "Empty" holds only such a command, so the whole group must go.
std::vector<ShortcutMenu> fixtureMenu()
{
    std::vector<ShortcutMenu> menu {
        {"File", {{"New Tab", "<Control>t"}, {"Save Page As…", "<Control>s"}, {"Print", ""}}},
        {"Empty", {{"Nothing", ""}}},
        {"Tabs", {}},
    };
    // Two runs of nine follow each other, so folding must tell "Tab 1" to "Tab 9" from "Space 1"
    // to "Space 9". "Tab Overview" starts like the first family but has no number and stays a row
    // of its own.
    for (int n = 1; n <= 9; ++n)
        menu[2].commands.push_back({"Tab " + std::to_string(n), "<Control>" + std::to_string(n)});
    for (int n = 1; n <= 9; ++n)
        menu[2].commands.push_back({"Space " + std::to_string(n), "<Alt>" + std::to_string(n)});
    menu[2].commands.push_back({"Tab Overview", "<Control><Shift>o"});
    return menu;
}

} // namespace

TEST(ShortcutList, GroupsFollowTheMenuFoldNumberedFamiliesAndEndWithTheMouse)
{
    auto groups = shortcutGroups(fixtureMenu(), "option");
    std::vector<ShortcutGroup> expected {
        {"File", {{"New Tab", "Ctrl+T"}, {"Save Page As", "Ctrl+S"}}},
        {"Tabs", {{"Tab 1–9", "Ctrl+1–9"}, {"Space 1–9", "Alt+1–9"}, {"Tab Overview", "Ctrl+Shift+O"}}},
        {"Mouse", {{"Glance at a link", "Alt+click"}, {"Open link in a new tab", "Ctrl+click"}}},
    };
    EXPECT_EQ(groups, expected) << "commands without keys and menus without any make no rows";

    // The modifier is a stored word. "option", an empty value and "command" all give Alt, so an
    // unexpected value still yields a usable row.
    struct Case {
        const char* modifier;
        const char* glance;
    } cases[] = {{"shift", "Shift+click"}, {"option", "Alt+click"}, {"", "Alt+click"}, {"command", "Alt+click"}};
    // Without a menu the mouse group is the only one, and the glance is its first item.
    for (const auto& c : cases)
        EXPECT_EQ(shortcutGroups({}, c.modifier).back().items.front().keys, c.glance) << c.modifier;
    EXPECT_EQ(shortcutGroups({}, "option").size(), 1u) << "no menu: only the mouse";
}

TEST(ShortcutList, SearchMatchesTitlesAndKeysButNotGroupTitles)
{
    auto groups = shortcutGroups(fixtureMenu(), "option");
    // "alt+" is found through the keys, as in "Alt+1–9" and "Alt+click". "Mouse" is only a group's
    // title and finds nothing.
    struct Case {
        const char* query;
        std::vector<std::string> titles;
    } cases[] = {
        {"", {"New Tab", "Save Page As", "Tab 1–9", "Space 1–9", "Tab Overview", "Glance at a link", "Open link in a new tab"}},
        {"new TAB", {"New Tab", "Open link in a new tab"}},
        {"ctrl+shift", {"Tab Overview"}},
        {"alt+", {"Space 1–9", "Glance at a link"}},
        {"Mouse", {}},
        {"zz", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> titles;
        for (const auto& group : matchingShortcuts(groups, c.query))
            for (const auto& item : group.items)
                titles.push_back(item.title);
        EXPECT_EQ(titles, c.titles) << c.query;
    }
    EXPECT_EQ(noShortcutMatches("zz"), "No shortcut matches “zz”.");
}
