/*
 * Puts the indicator in a real window over a fake download and checks that it appears in the same
 * call that tracks the download, follows its progress, answers activation and hides in the same
 * call that cancels it.
 */
#include "../../downloads/FakeEngineDownload.h"
#include "../../ui/gtk/GtkTestSupport.h"
#include "TempDir.h"

#include "downloads/Downloads.h"
#include "platform/ManualTimeSource.h"
#include "window/gtk/DownloadsIndicator.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;
using vimek::test::FakeDownload;

namespace {

TEST(DownloadsIndicator, ShowsOnlyWhileSomethingRunsWithTheCutPercentage)
{
    test::ensureGtk();
    test::TempDir dir;
    ManualTimeSource time;
    DownloadsHooks hooks;
    hooks.time = &time;
    hooks.downloadsFolder = [&] { return dir / "Downloads"; };
    auto downloads = std::make_unique<Downloads>(DownloadsFile(dir / "downloads.json"), std::move(hooks));
    int opens = 0;
    Gtk::Window window;
    auto& ring = *Gtk::make_managed<DownloadsIndicator>(*downloads, [&] { ++opens; });
    window.set_child(ring);
    window.present();
    EXPECT_FALSE(ring.get_visible());
    auto engine = std::make_shared<FakeDownload>();
    engine->sofar = {0, 100};
    Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
    EXPECT_TRUE(ring.get_visible());
    EXPECT_EQ(ring.get_tooltip_text(), "1 downloading \u00B7 0%");
    // 999 of 1000 is 99.9 percent, and the text must read 99%, so the fraction is cut and never
    // rounded up to 100 while bytes are missing. The new text arrives through the main loop, hence
    // the wait.
    engine->sofar = {999, 1000};
    ASSERT_TRUE(test::runUntil([&] { return ring.get_tooltip_text() == "1 downloading \u00B7 99%"; }, 3));
    ASSERT_TRUE(test::runUntil([&] { return ring.get_mapped(); }));
    ring.activate();
    EXPECT_TRUE(test::runUntil([&] { return opens == 1; }, 2));
    downloads->cancel(id);
    EXPECT_FALSE(ring.get_visible());
}

} // namespace
