/*
 * Builds the shortcut list from the real menus and looks items up by title, to check what the list
 * merges, rewrites and leaves out, and which groups stand first and last.
 */
#include "app/ShortcutMenus.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(ShortcutMenus, TheListOfTheRealMenuFoldsTabsAndSpacesAndDropsEllipses)
{
    auto groups = shortcutGroups(shortcutMenus(), "option");
    // Returns a pointer into `groups`, which stays valid because the list isn't changed
    // afterwards. Null means that no item has exactly this title.
    auto find = [&](const std::string& title) -> const ShortcutItem* {
        for (const auto& group : groups)
            for (const auto& item : group.items)
                if (item.title == title)
                    return &item;
        return nullptr;
    };
    ASSERT_TRUE(find("Tab 1–9"));
    EXPECT_EQ(find("Tab 1–9")->keys, "Ctrl+1–9");
    ASSERT_TRUE(find("Space 1–9"));
    EXPECT_EQ(find("Space 1–9")->keys, "Alt+1–9");
    EXPECT_FALSE(find("Tab 2"));
    ASSERT_TRUE(find("Find"));
    EXPECT_EQ(find("Find")->keys, "Ctrl+F");
    ASSERT_TRUE(find("Quit Vimek")) << "a key the menu only shows is listed too";
    EXPECT_EQ(find("Quit Vimek")->keys, "Ctrl+Q");
    for (const auto& group : groups)
        for (const auto& item : group.items)
            EXPECT_EQ(item.title.find("…"), std::string::npos) << item.title;
    EXPECT_EQ(groups.front().title, "Vimek");
    EXPECT_EQ(groups.back().title, "Mouse");
}
