#pragma once

namespace vimek::gtk {

// Every popover menu of the program opens with no item chosen, so that the first Down
// chooses the first item and the first Up the last, as in the desktop's other menus.
// GTK 4.8 puts the keyboard on the first item as a menu opens without showing it, and the
// first Down then lands on the second. Installed once, at start.
void startMenusBeforeTheirFirstItem();

} // namespace vimek::gtk
