#pragma once

namespace vimek {

struct PopupSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PopupSize&, const PopupSize&) = default;
};

// The size a popup window opens at for the size its page asked for, on a screen whose work
// area is `area` (none known: width and height 0). A page may not cover the screen with a
// window that looks like the desktop's own, nor hide one too small to see: the popup keeps
// a margin inside the work area on every side and is never smaller than a small dialog.
PopupSize fitPopupSize(PopupSize asked, PopupSize area);

} // namespace vimek
