/*
 * Walks the tables returned by mainMenu(), commandsWithoutItems() and mouseButtonCommands() and
 * checks the rules that hold between their entries. An item has keys that are bound, unusedKeys
 * that act only when nothing else takes them, and shownKeys that are merely displayed; most of the
 * tests are about which of these lists a key belongs in. Commands are told apart by
 * detailedAction(), which joins the action with its argument. No window is opened, so what the
 * commands do is not covered here.
 */
#include "app/MainMenu.h"
#include "app/WindowCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace vimek {
namespace {

TEST(MainMenu, no_two_actions_share_a_key)
{
    std::map<std::string, std::string> owner;
    auto check = [&](const MenuItem& item) {
        std::vector<std::string> all = item.keys;
        all.insert(all.end(), item.unusedKeys.begin(), item.unusedKeys.end());
        for (auto& key : all) {
            // emplace leaves the first owner in place when the key is already known, so a repeat
            // passes only if both entries fire the same action with the same argument. Keys are
            // compared as text, so two spellings of one key would count as different.
            auto [it, fresh] = owner.emplace(key, item.detailedAction());
            EXPECT_TRUE(fresh || it->second == item.detailedAction())
                << key << " on " << it->second << " and " << item.detailedAction();
        }
    };
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section)
                check(item);
    for (auto& item : commandsWithoutItems())
        check(item);
}

TEST(MainMenu, keeps_the_desktop_editing_keys_free)
{
    // Only bound keys are looked at. The Edit items may still display these keys through
    // shownKeys, because showing a key does not take it from a text field.
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section)
                for (auto& key : item.keys)
                    for (const char* editing : {"<Control>c", "<Control>v", "<Control>x", "<Control>z", "<Control>a"})
                        EXPECT_NE(key, editing) << item.title;
}

TEST(MainMenu, mac_keys_become_control_and_alt)
{
    struct Case {
        const char* title;
        const char* key;
    };
    const Case cases[] = {
        {"New Tab", "<Control>t"},
        {"Reopen Closed Tab", "<Control><Shift>t"},
        {"Close Tab", "<Control>w"},
        {"Pin Tab", "<Control><Alt>p"},
        {"Tab 9", "<Control>9"},
        {"Space 2", "<Alt>2"},
        {"Quit Vimek", "<Control>q"},
        {"Settings…", "<Control>comma"},
        {"Save Page As…", "<Control>s"},
        {"Print…", "<Control>p"},
        {"Copy Page as Markdown", "<Control><Shift><Alt>c"},
        {"Reading Mode", "<Control><Shift>r"},
        {"Hide Something on This Page", "<Control><Shift>h"},
        {"View Source", "<Control><Alt>u"},
    };
    for (auto& c : cases) {
        // The loop passes over titles that do not match, so without this flag a renamed or removed
        // item would go unnoticed.
        bool found = false;
        for (auto& menu : mainMenu())
            for (auto& section : menu.sections)
                for (auto& item : section)
                    if (item.title == c.title) {
                        found = true;
                        // A key that is bound elsewhere is still shown beside its item.
                        EXPECT_EQ(item.keys.empty() ? item.shownKeys : item.keys.front(), c.key) << c.title;
                    }
        EXPECT_TRUE(found) << c.title;
    }
}

TEST(MainMenu, the_desktop_keys_follow_the_menu_key_of_the_same_command)
{
    // Each row: the item, the key its menu shows, and the further keys of the same command;
    // unused keys act only when the focused control and the page leave them.
    struct Case {
        const char* title;
        const char* shown;
        std::vector<std::string> more;
        std::vector<std::string> unused;
    };
    const Case cases[] = {
        {"Back", "<Control>bracketleft", {"<Alt>Left"}, {}},
        {"Forward", "<Control>bracketright", {"<Alt>Right"}, {}},
        {"Reload", "<Control>r", {}, {"F5"}},
        {"Stop", "<Control>period", {}, {"Escape"}},
        {"Open Location…", "<Control>l", {}, {"F6"}},
        {"Next Tab", "<Control>Tab", {"<Control>Page_Down"}, {}},
        {"Previous Tab", "<Control><Shift>Tab", {"<Control>Page_Up"}, {}},
        {"Reload Without Cache", "", {}, {"<Control>F5"}},
        {"Move Tab Up", "<Control><Shift>Page_Up", {}, {}},
        {"Move Tab Down", "<Control><Shift>Page_Down", {}, {}},
    };
    // The list holds pointers into the tables, so it depends on both functions returning items
    // that outlive the loops.
    std::vector<const MenuItem*> items;
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section)
                items.push_back(&item);
    for (auto& item : commandsWithoutItems())
        items.push_back(&item);
    for (auto& c : cases) {
        auto it = std::find_if(items.begin(), items.end(), [&](const MenuItem* i) { return i->title == c.title; });
        ASSERT_NE(it, items.end()) << c.title;
        const MenuItem& item = **it;
        // A command without bound keys is compared as an empty text, which is what the row for
        // "Reload Without Cache" expects.
        EXPECT_EQ(item.keys.empty() ? "" : item.keys.front(), c.shown) << c.title;
        // The search starts behind the shown key, so a further key has to stand after it in the
        // list. Rows with an empty more list skip this loop, which matters for a command with no
        // keys, where begin() + 1 would be out of range.
        for (auto& key : c.more)
            EXPECT_NE(std::find(item.keys.begin() + 1, item.keys.end(), key), item.keys.end()) << c.title << " " << key;
        // The whole list is compared here, so an additional unused key fails the test, whereas an
        // additional bound key would pass the check above.
        EXPECT_EQ(item.unusedKeys, c.unused) << c.title;
    }
}

TEST(MainMenu, key_only_commands_and_mouse_buttons_reach_window_commands)
{
    // A command with no menu item is limited to these two actions; adding another one has to be a
    // deliberate change here.
    for (auto& item : commandsWithoutItems())
        EXPECT_TRUE(item.action == "move-tab" || item.action == "quit")
            << item.action;
    // Stops the test if the size is wrong, because the lines below index both entries.
    ASSERT_EQ(mouseButtonCommands().size(), 2u);
    EXPECT_EQ(mouseButtonCommands()[0].button, 8u);
    EXPECT_EQ(mouseButtonCommands()[0].action, "back");
    EXPECT_EQ(mouseButtonCommands()[1].button, 9u);
    EXPECT_EQ(mouseButtonCommands()[1].action, "forward");
}

TEST(MainMenu, items_whose_feature_is_missing_are_left_out)
{
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section)
                for (const char* missing : {"Float the Video"})
                    EXPECT_NE(item.title, missing);
}

TEST(MainMenu, numbered_items_carry_their_index)
{
    std::vector<std::string> tabs, spaces;
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section) {
                if (item.action == "select-tab")
                    tabs.push_back(item.detailedAction());
                if (item.action == "select-space")
                    spaces.push_back(item.detailedAction());
            }
    // Tabs count from 0, so the nine items run from 0 to 8, while spaces count from 1. Code that
    // handles the two actions cannot share one offset.
    ASSERT_EQ(tabs.size(), 9u);
    EXPECT_EQ(tabs.front(), "app.select-tab(0)");
    EXPECT_EQ(tabs.back(), "app.select-tab(8)");
    ASSERT_EQ(spaces.size(), 9u);
    EXPECT_EQ(spaces.front(), "app.select-space(1)");
}

TEST(MainMenu, editing_items_name_their_keys_but_leave_them_to_fields_and_pages)
{
    std::set<std::string> edit;
    for (auto& menu : mainMenu())
        if (menu.title == "Edit")
            for (auto& section : menu.sections)
                for (auto& item : section) {
                    // Recorded before the skip below, so the final comparison covers the browser's
                    // own commands as well.
                    edit.insert(item.action);
                    // The page's copy commands, Paste and Go and find are the browser's own,
                    // with their own keys.
                    if ((item.action.starts_with("copy-") && item.action != "copy") || item.action == "paste-and-go" ||
                        item.action.starts_with("find"))
                        continue;
                    // A bound key would be taken by the menu before a field or page could use it,
                    // so these items display their key and bind none.
                    EXPECT_TRUE(item.keys.empty()) << item.title;
                    EXPECT_FALSE(item.shownKeys.empty()) << item.title;
                }
    // The sets must match exactly, so an action added to the Edit menu or dropped from it fails
    // until this list is changed too.
    EXPECT_EQ(edit, (std::set<std::string>{
                        "undo", "redo", "cut", "copy", "paste", "paste-as-plain-text", "paste-and-go", "select-all", "copy-link",
                        "copy-page-markdown", "copy-page-picture", "find", "find-next", "find-previous"}));
}

TEST(MainMenu, menus_stand_in_the_usual_order)
{
    std::vector<std::string> titles;
    for (auto& menu : mainMenu())
        titles.push_back(menu.title);
    // Comparing whole lists checks the order and also catches a menu that is missing or extra.
    EXPECT_EQ(titles, (std::vector<std::string>{"Vimek", "File", "Edit", "View", "History", "Bookmarks", "Tabs", "Develop", "Window", "Help"}));
}

TEST(MainMenu, the_typed_quit_is_told_from_the_menus_quit)
{
    // Ctrl+Q fires quit(1), which may ask; the item fires quit(0), which never does, and
    // only shows the key.
    const MenuItem* item = nullptr;
    // The quit item is looked for in the first menu only, and the pointer kept to it needs the
    // table to outlive this loop.
    for (auto& section : mainMenu().front().sections)
        for (auto& entry : section)
            if (entry.action == "quit")
                item = &entry;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->detailedAction(), "app.quit(0)");
    EXPECT_TRUE(item->keys.empty());
    EXPECT_EQ(item->shownKeys, "<Control>q");
    // The start and the end come from separate calls, so the search is valid only because both
    // refer to the same stored list.
    auto key = std::find_if(commandsWithoutItems().begin(), commandsWithoutItems().end(),
        [](const MenuItem& i) { return i.action == "quit"; });
    ASSERT_NE(key, commandsWithoutItems().end());
    EXPECT_EQ(key->detailedAction(), "app.quit(1)");
    EXPECT_EQ(key->keys, std::vector<std::string>{"<Control>q"});
}

} // namespace
} // namespace vimek
