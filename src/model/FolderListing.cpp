/*
 * Tests the tab's record alone; a pinned tab fails even when its folder matches.
 */
#include "model/FolderListing.h"

#include "tab/Tab.h"

namespace vimek {

bool isUnpinnedTabInFolder(const Tab& tab, const Uuid& folderID)
{
    return tab.record().folder == folderID && !tab.record().pinned;
}

} // namespace vimek
