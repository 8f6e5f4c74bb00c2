#pragma once

#include <string>

namespace vimek {

class Browser;
class Tab;

// The tab the column's now-playing card names: the window's now-playing tab while the
// user is elsewhere (not its current tab, nor a pane of the split on screen). Null: no card.
Tab* nowPlayingCardTab(const Browser& browser);

// What the card shows: the media's own title when the page gave one, else the tab's name.
std::string nowPlayingShownTitle(const Browser& browser, const Tab& tab);
// "Playing in NAME. Click to go there."
std::string nowPlayingTooltip(const Tab& tab);

} // namespace vimek
