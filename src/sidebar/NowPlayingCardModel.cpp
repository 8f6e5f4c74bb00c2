/*
 * Decides from the window's state whether the now-playing card has a tab to name, and words its
 * title and tooltip.
 */
#include "sidebar/NowPlayingCardModel.h"

#include "model/Browser.h"
#include "sidebar/SidebarTexts.h"

#include <algorithm>

namespace vimek {

Tab* nowPlayingCardTab(const Browser& browser)
{
    const auto& id = browser.nowPlaying();
    if (!id)
        return nullptr;
    Tab* tab = browser.tab(*id);
    if (!tab || browser.isCurrentTab(*tab))
        return nullptr;
    // A split that holds the tab hides the card only while it is on screen; with the split out of
    // sight, the card shows.
    const auto& split = browser.split();
    if (browser.isShowingSplit() && std::find(split.begin(), split.end(), *id) != split.end())
        return nullptr;
    return tab;
}

std::string nowPlayingShownTitle(const Browser& browser, const Tab& tab)
{
    const auto& title = browser.nowPlayingTitle();
    return title ? *title : rowTitle(tab);
}

std::string nowPlayingTooltip(const Tab& tab) { return "Playing in " + rowTitle(tab) + ". Click to go there."; }

} // namespace vimek
