// The site icon of a tab under the test display: an icon that reaches the cache after the
// view was first drawn shows at the next change of the tab.
#include "SidebarGtkFixture.h"

#include "../../ui/gtk/WidgetShot.h"
#include "sidebar/gtk/FaviconView.h"
#include "tab/FaviconCache.h"

#include <gdkmm/pixbuf.h>

namespace vimek::test {
namespace {

std::string redPNG()
{
    auto pixbuf = Gdk::Pixbuf::create(Gdk::Colorspace::RGB, true, 8, 32, 32);
    pixbuf->fill(0xff0000ff);
    gchar* buffer = nullptr;
    gsize size = 0;
    pixbuf->save_to_buffer(buffer, size, "png");
    std::string png(buffer, size);
    g_free(buffer);
    return png;
}

class FaviconViewTest : public SidebarGtkFixture {
protected:
    // Whether the middle of the view is the icon's red rather than the globe's outline.
    bool drawsRed(FaviconView& view)
    {
        settle(0.1);
        WidgetShot shot(view);
        EXPECT_TRUE(shot.valid());
        auto c = shot.at(shot.width() / 2 + 4, shot.height() / 2 + 4);
        return c.red > 0.9 && c.green < 0.1 && c.blue < 0.1 && c.alpha > 0.5; // a tab without a page is dimmed
    }
};

TEST_F(FaviconViewTest, an_icon_that_arrives_after_a_miss_is_drawn_at_the_next_change)
{
    // A host of its own, kept in memory only, so no other test's icons are in the way.
    std::string host = "late-icon-" + Uuid::random().string() + ".test";
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Tab& t = add("http://" + host + "/a", "Late");
    FaviconView view(t, b->settings(), 32);
    window.set_child(view);
    window.present();
    ASSERT_TRUE(runUntil([&] { return view.get_mapped() && view.get_width() > 0; }));
    EXPECT_FALSE(drawsRed(view)) << "no icon is known yet: the globe";

    ASSERT_TRUE(FaviconCache::shared().store(host, redPNG(), FaviconStorage::MemoryOnly));
    view.update();
    EXPECT_TRUE(drawsRed(view));

    // Letters asked for: the tile, not the icon; and back.
    b->settings().set("letters", true);
    view.update();
    EXPECT_FALSE(drawsRed(view));
    b->settings().set("letters", false);
    view.update();
    EXPECT_TRUE(drawsRed(view));
    window.unset_child();
}

} // namespace
} // namespace vimek::test
