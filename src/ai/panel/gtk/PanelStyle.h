#pragma once

namespace vimek::gtk {

// The look of the assistant panel and its answers, installed once for the display.
void installPanelStyle();

} // namespace vimek::gtk
