/*
 * Follows a screen capture from command to result: an area, or a whole page measured first by a
 * script. The fake page holds each snapshot and script request until the test answers it, so every
 * stage can be checked before the next begins. A finished image goes to the clipboard and the
 * window's result card; a failed one becomes a toast.
 */
#include "BrowserFixture.h"

#include "model/Clipboard.h"

using namespace vimek;
using namespace vimek::test;

namespace {

class ImageClipboard final : public Clipboard {
public:
    void setText(const std::string&) override { }
    // Only the address is kept, for comparing identity; it must not be followed once the image is
    // gone.
    void setImage(const PageImage& image) override { images.push_back(&image); }
    std::vector<const PageImage*> images;
};

} // namespace

class Capture : public BrowserFixture {
protected:
    FakePage& showPage()
    {
        Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://shot.example/")));
        b->selectTab(t);
        t.load();
        return *static_cast<FakePage*>(t.page());
    }
    ImageClipboard clipboard;
    // The clipboard has to be in the services before the window opens, and it is declared above so
    // that it already exists here.
    std::shared_ptr<Browser> b = [this] {
        services.clipboard = &clipboard;
        return open();
    }();
};

TEST_F(Capture, without_a_page_both_captures_say_so)
{
    b->captureArea();
    EXPECT_EQ(b->toast(), "Open a page to capture first.");
    EXPECT_FALSE(b->captureOverlay());
    // Clears the first message, so the same text below must come from the second command.
    b->dismissToast();
    b->captureFullPage();
    EXPECT_EQ(b->toast(), "Open a page to capture first.");
}

TEST_F(Capture, an_area_is_taken_after_the_overlay_goes_and_lands_on_the_clipboard)
{
    FakePage& page = showPage();
    b->captureArea();
    EXPECT_TRUE(b->captureOverlay());
    b->finishCaptureArea(Browser::CaptureEnd::Area, 10, 20, 300, 200);
    EXPECT_FALSE(b->captureOverlay());
    EXPECT_TRUE(page.snapshots.empty()); // not while the overlay may still be on screen
    time.advance(0.01);
    ASSERT_EQ(page.snapshots.size(), 1u);
    EXPECT_EQ(page.snapshots[0].x, 10);
    EXPECT_EQ(page.snapshots[0].height, 200);
    auto image = std::make_shared<FakeImage>();
    page.snapshots[0].done(image);
    ASSERT_EQ(clipboard.images.size(), 1u);
    EXPECT_EQ(clipboard.images[0], image.get());
    EXPECT_EQ(b->captureResult(), image);
    b->dismissCapture();
    EXPECT_FALSE(b->captureResult());

    b->captureArea();
    b->finishCaptureArea(Browser::CaptureEnd::Area, 0, 0, 50, 50);
    time.advance(0.01);
    // A null image is a failed snapshot: a toast says so, and the clipboard keeps its one earlier
    // image.
    page.snapshots.back().done(nullptr);
    EXPECT_EQ(b->toast(), "Couldn't capture that area.");
    EXPECT_EQ(clipboard.images.size(), 1u);
}

TEST_F(Capture, escape_captures_nothing_and_space_takes_the_whole_page)
{
    FakePage& page = showPage();
    b->captureArea();
    b->finishCaptureArea(Browser::CaptureEnd::Cancel);
    time.advance(0.01);
    EXPECT_TRUE(page.snapshots.empty());
    EXPECT_TRUE(page.pending.empty());
    b->captureArea();
    b->finishCaptureArea(Browser::CaptureEnd::WholePage);
    // No snapshot can be asked for until the page has reported its size.
    ASSERT_EQ(page.pending.size(), 1u); // the measuring script
    EXPECT_EQ(page.pending[0].world, "vimek-agent");
}

TEST_F(Capture, a_long_page_is_taken_within_the_caps_and_a_bad_measure_fails_plainly)
{
    FakePage& page = showPage();
    b->captureFullPage();
    EXPECT_EQ(b->toast(), "Capturing the whole page…");
    page.answerPendingScripts(nlohmann::json::array({1280, 40000}));
    ASSERT_EQ(page.snapshots.size(), 1u);
    EXPECT_EQ(page.snapshots[0].width, 1280);
    EXPECT_EQ(page.snapshots[0].height, 30000);
    // The 40000 tall page is cut to 30000, then scaled by 16000 / 30000, about 0.53, so the image
    // comes out 16000 tall.
    EXPECT_NEAR(page.snapshots[0].scale, 16000.0 / 30000, 1e-9);
    page.snapshots[0].done(std::make_shared<FakeImage>());
    EXPECT_TRUE(b->captureResult());
    EXPECT_FALSE(b->toast()) << "the card replaces the message that asked to wait";

    b->captureFullPage();
    // Text instead of a width and height pair: no second snapshot is requested.
    page.answerPendingScripts(nlohmann::json("tall"));
    EXPECT_EQ(page.snapshots.size(), 1u);
    EXPECT_EQ(b->toast(), "Couldn't capture this page.");
}
