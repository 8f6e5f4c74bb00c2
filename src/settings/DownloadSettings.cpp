/*
 * Tests for a retry first and for done second, so an item in any other state gets the running
 * look.
 */
#include "settings/DownloadSettings.h"

namespace vimek {

DownloadRowLook downloadRowLook(const DownloadItem& item, bool hasLiveProgress)
{
    if (item.canRetry())
        return {"exclamationmark.triangle", false, false};
    if (item.state == DownloadState::Done)
        return {"doc", false, item.dest.has_value()};
    return {"arrow.down.circle", hasLiveProgress, false};
}

} // namespace vimek
