#include "TempDir.h"
#include "settings/GeneralSettings.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

std::vector<std::string> names(const std::vector<ImportableBrowser>& browsers)
{
    std::vector<std::string> out;
    for (const auto& b : browsers)
        out.push_back(b.name);
    return out;
}

} // namespace

TEST(GeneralSettings, only_browsers_with_a_bookmark_file_are_offered)
{
    test::TempDir root;
    EXPECT_TRUE(browsersToImport(root.path()).empty());

    // Chrome with only the guest and system profiles holds nothing to bring over.
    root.write(".config/google-chrome/Guest Profile/Bookmarks", "{}");
    root.write(".config/google-chrome/System Profile/Bookmarks", "{}");
    root.write(".mozilla/firefox/abc.default/places.sqlite", "");
    EXPECT_EQ(names(browsersToImport(root.path())), std::vector<std::string>{"Firefox"});

    // A profile of its own, or a file kept directly in the folder, lists the browser, in
    // the table's order.
    root.write(".config/google-chrome/Default/Bookmarks", "{}");
    root.write(".config/chromium/Bookmarks", "{}");
    EXPECT_EQ(names(browsersToImport(root.path())), (std::vector<std::string>{"Google Chrome", "Chromium", "Firefox"}));
}

TEST(GeneralSettings, the_new_tab_row_hints_at_the_field_only_for_a_page_of_your_own)
{
    EXPECT_EQ(newTabPageRow("url").hint, std::optional<std::string>("The page below."));
    for (const char* other : {"start", "blank", ""})
        EXPECT_FALSE(newTabPageRow(other).hint) << other;
}
