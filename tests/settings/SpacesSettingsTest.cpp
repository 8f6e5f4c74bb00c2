/*
 * Checks the edits the spaces page makes on an open browser window: adding a space, changing one
 * field of it and counting its tabs. The functions take the Browser and mostly a space's id, so
 * the tests call them and then read the window's spaces back. No widgets are involved.
 */
#include "../model/BrowserFixture.h"
#include "settings/SpacesSettings.h"

using namespace vimek;
using namespace vimek::test;

namespace {

class SpacesSettingsTest : public BrowserFixture {
protected:
    SpacesSettingsTest() { b = open(); }
    std::shared_ptr<Browser> b;
};

} // namespace

TEST_F(SpacesSettingsTest, new_space_is_numbered_coloured_anew_and_made_active)
{
    // A window opens with one space, and the last one left cannot be deleted.
    EXPECT_FALSE(spaces_page::offersDelete(*b));
    spaces_page::addSpace(*b);
    ASSERT_EQ(b->spaces().size(), 2u);
    EXPECT_TRUE(spaces_page::offersDelete(*b));
    spaces_page::addSpace(*b);
    ASSERT_EQ(b->spaces().size(), 3u);
    // A reference into the window's list, so no space may be added after this point while it is in
    // use.
    const Space& third = b->spaces().back();
    EXPECT_EQ(third.name, "Space 3");
    EXPECT_EQ(b->activeSpaceID(), third.id);
    // The bound stops before the last space, which would otherwise be compared with itself.
    for (size_t i = 0; i + 1 < b->spaces().size(); ++i)
        EXPECT_NE(b->spaces()[i].color, third.color);
    // A "#" and six hex digits.
    EXPECT_EQ(third.color.size(), 7u);
}

TEST_F(SpacesSettingsTest, each_edit_changes_one_field_and_a_gone_space_nothing)
{
    const Uuid id = b->spaces().front().id;
    spaces_page::rename(*b, id, "");
    spaces_page::setIcon(*b, id, "moon");
    spaces_page::setColor(*b, id, 1.0, 0.0, 0.5);
    spaces_page::setOwnSignIns(*b, id, true);
    const Space& s = b->spaces().front();
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.icon, "moon");
    // Each part is scaled to 255 and cut, not rounded: 0.5 gives 127.5, then 127, which is 7F.
    EXPECT_EQ(s.color, "#FF007F");
    EXPECT_EQ(s.separateProfile, std::optional<bool>(true));
    EXPECT_TRUE(b->savePending());

    const auto before = b->spaces();
    // A random id belongs to no space here. The edit must neither create one nor land on the
    // first.
    spaces_page::rename(*b, Uuid::random(), "Nowhere");
    EXPECT_EQ(b->spaces().size(), before.size());
    EXPECT_EQ(b->spaces().front().name, "");
}

TEST_F(SpacesSettingsTest, the_tab_count_follows_the_space)
{
    const Uuid id = b->activeSpaceID();
    EXPECT_EQ(spaces_page::tabCountText(*b, id), "0 tabs");
    b->openTab(b->makeTab(record(id, "https://a.test/")));
    EXPECT_EQ(spaces_page::tabCountText(*b, id), "1 tab");
    b->openTab(b->makeTab(record(id, "https://b.test/")));
    EXPECT_EQ(spaces_page::tabCountText(*b, id), "2 tabs");
}
