#pragma once

#include <functional>

namespace vimek {

class Browser;
class Tab;

// "Float the Video" on the now-playing card: goes to the tab, then floats the video that
// plays there, else the largest one, in picture-in-picture; a second time ends it. A page
// without a video to float says so in a toast.
void floatTabVideo(Browser& browser, Tab& tab);

// Whether the engine of the tab's page can float a video at all; asleep, it can't. The
// answer may come later.
void askVideoCanFloat(Tab& tab, std::function<void(bool)> answer);

} // namespace vimek
