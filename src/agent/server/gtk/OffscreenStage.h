#pragma once

#include <functional>

namespace vimek {

class Page;

// Gives a web page that sits in no window a temporary borderless window of 1280 × 800, so
// the engine lays it out at a real size (a view in no window has an empty viewport, where
// everything is "below the fold") and draws it for a screenshot. `ready` gets the action
// that gives the stage up again. Calls that overlap share one stage, which closes when the
// last of them has given it up. GTK can't place a window off screen, so the window is
// fully transparent instead; the engine does not depend on what the desktop shows.
//
// A page that is not the engine's, or that sits in another container, is left alone
// (`ready` gets an empty action). When the user brings the tab into a browser window while
// it is staged, the window takes the view and the stage closes without touching it.
void stagePageOffscreen(Page& page, std::function<void(std::function<void()> release)> ready);

// Whether the page is held by a stage right now.
bool isPageStaged(Page& page);

inline constexpr int offscreenStageWidth = 1280;
inline constexpr int offscreenStageHeight = 800;

} // namespace vimek
