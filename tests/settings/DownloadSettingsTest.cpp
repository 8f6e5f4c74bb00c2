#include "settings/DownloadSettings.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(DownloadSettings, EachStateHasItsIconAndControls)
{
    struct Case {
        DownloadState state;
        bool dest;
        bool live;
        DownloadRowLook look;
    } cases[] = {
        {DownloadState::Failed, true, false, {"exclamationmark.triangle", false, false}},
        {DownloadState::Cancelled, true, true, {"exclamationmark.triangle", false, false}},
        {DownloadState::Done, true, false, {"doc", false, true}},
        {DownloadState::Done, false, false, {"doc", false, false}},
        {DownloadState::Running, true, true, {"arrow.down.circle", true, false}},
        {DownloadState::Running, false, false, {"arrow.down.circle", false, false}},
    };
    for (const auto& c : cases) {
        DownloadItem item;
        item.state = c.state;
        if (c.dest)
            item.dest = "/tmp/file.pdf";
        EXPECT_EQ(downloadRowLook(item, c.live), c.look) << downloadStateName(c.state) << c.dest << c.live;
    }
}
