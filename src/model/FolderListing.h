#pragma once

#include "platform/Uuid.h"

namespace vimek {

class Tab;

// Whether the folder row lists the tab: it is in that folder and not pinned.
bool isUnpinnedTabInFolder(const Tab& tab, const Uuid& folderID);

} // namespace vimek
