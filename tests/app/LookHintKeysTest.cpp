/*
 * Compares the keys named in the look settings' hints with the keys bound in the main menu, so
 * that changing a binding without its hint fails. menuKey finds the key text for an action, hintOf
 * finds the hint of a row, and the test searches one for the other.
 */
#include "app/MainMenu.h"
#include "settings/LookSettings.h"
#include "ui/KeyText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vimek;

namespace {

// The key the main menu shows for `action`, as the screen writes it.
std::optional<std::string> menuKey(const std::string& action)
{
    // Items that only show a key are passed over, since their keys list is empty; the first bound
    // key of the first match wins.
    for (const auto& menu : mainMenu())
        for (const auto& section : menu.sections)
            for (const auto& item : section)
                if (item.action == action && !item.keys.empty())
                    return keyText(item.keys.front());
    return std::nullopt;
}

std::string hintOf(const std::vector<SettingRow>& rows, const std::string& title)
{
    for (const auto& row : rows)
        if (row.title == title)
            return row.hint.value_or("");
    // A row that is gone gives the same empty text as a row without a hint, and no key is found in
    // it, so a renamed title fails the test too.
    return "";
}

} // namespace

// A hint that names a key names the one the menu really binds to that command.
TEST(LookHintKeys, every_key_a_hint_names_is_the_menus)
{
    std::vector<SettingRow> rows = lookSwitchRows();
    rows.push_back(layoutRow());
    rows.push_back(compactRow());
    const struct {
        const char* row;
        const char* action;
    } cases[] = {
        {"Tabs", "toggle-tabs-layout"},
        {"Hide the column until the pointer reaches the edge", "hide-column"},
        {"Compact mode", "open-location"},
        {"Show the bookmarks bar", "toggle-bookmarks-bar"},
    };
    for (const auto& c : cases) {
        const auto key = menuKey(c.action);
        ASSERT_TRUE(key) << c.action;
        EXPECT_NE(hintOf(rows, c.row).find(*key), std::string::npos) << c.row << ": " << *key;
    }
    // This key is named in the columnHint text and not in a row, so it is searched for there.
    const auto fold = menuKey("fold-column");
    ASSERT_TRUE(fold);
    EXPECT_NE(std::string(columnHint).find(*fold), std::string::npos) << *fold;
}
