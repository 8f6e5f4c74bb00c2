#pragma once

#include "tab/Page.h"

#include <memory>

namespace vimek {

// Shows a page's sized new window in a small window of its own, at most a little smaller
// than the screen's work area, titled with its page's origin and showing that origin in a
// line above the page. It closes when the user closes it or the page calls window.close(); it never
// becomes a tab and is not kept in the session. Pages not made by the engine adapter are
// dropped.
void openPopupWindow(std::unique_ptr<Page> page, int width, int height);

// How many popup windows are open.
std::size_t openPopupCount();

} // namespace vimek
