#pragma once

#include "model/Browser.h"

#include <optional>
#include <string_view>

namespace vimek {

// Whether the page shows the zones that open a dragged tab beside the current one: while a
// tab is dragged, unless it is the current tab of a window that shows no split (it has
// nothing to go beside).
bool splitDropZonesShown(const Browser& browser);

// A tab dropped on one of the zones: the tab with that id shows on that side of the split.
// An id that names no tab of this window opens nothing. Either way the drag is over.
void dropTabOnPage(Browser& browser, const Uuid& tabID, Side side);

} // namespace vimek
