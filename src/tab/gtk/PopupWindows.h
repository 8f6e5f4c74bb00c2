#pragma once

#include "tab/Page.h"

#include <memory>

namespace vimek {

// Shows a page's sized new window in a small window of its own, titled with the host of
// its page. It closes when the user closes it or the page calls window.close(); it never
// becomes a tab and is not kept in the session. Pages not made by the engine adapter are
// dropped.
void openPopupWindow(std::unique_ptr<Page> page, int width, int height);

// How many popup windows are open.
std::size_t openPopupCount();

} // namespace vimek
