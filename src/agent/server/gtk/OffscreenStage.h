#pragma once

#include <functional>

namespace vimek {

class Page;

// Gives a web page that sits in no window a temporary borderless window of 1280 × 800 so
// the engine draws it and a screenshot can be taken, and calls `ready` with the action
// that takes the page out again and closes that window. GTK can't place a window off
// screen, so the window is fully transparent instead; the engine's snapshot does not
// depend on what the desktop shows. A page that is not the engine's, or that sits in
// another container, is left alone (`ready` gets an empty action).
void stagePageOffscreen(Page& page, std::function<void(std::function<void()> release)> ready);

} // namespace vimek
