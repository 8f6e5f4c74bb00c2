#include "app/MainMenu.h"
#include "app/WindowCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vimek {
namespace {

TEST(MainMenu, no_two_actions_share_a_key)
{
    std::map<std::string, std::string> owner;
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section)
                for (auto& key : item.keys) {
                    auto [it, fresh] = owner.emplace(key, item.detailedAction());
                    EXPECT_TRUE(fresh || it->second == item.detailedAction())
                        << key << " on " << it->second << " and " << item.detailedAction();
                }
}

TEST(MainMenu, keeps_the_desktop_editing_keys_free)
{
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
    };
    for (auto& c : cases) {
        bool found = false;
        for (auto& menu : mainMenu())
            for (auto& section : menu.sections)
                for (auto& item : section)
                    if (item.title == c.title) {
                        found = true;
                        ASSERT_FALSE(item.keys.empty()) << c.title;
                        EXPECT_EQ(item.keys.front(), c.key) << c.title;
                    }
        EXPECT_TRUE(found) << c.title;
    }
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
    ASSERT_EQ(tabs.size(), 9u);
    EXPECT_EQ(tabs.front(), "app.select-tab(0)");
    EXPECT_EQ(tabs.back(), "app.select-tab(8)");
    ASSERT_EQ(spaces.size(), 9u);
    EXPECT_EQ(spaces.front(), "app.select-space(1)");
}

} // namespace
} // namespace vimek
