/*
 * Decides which tools the address pill shows, from facts read off the current tab. pillToolFacts
 * leaves the bookmarked flag false, so a caller that knows better sets it before handing the facts
 * to pillToolsShown.
 */
#include "window/PillTools.h"

#include "platform/HostNames.h"
#include "tab/Tab.h"

namespace vimek {

PillToolsShown pillToolsShown(const PillToolFacts& facts, const PillToolFeatures& features)
{
    PillToolsShown shown;
    if (!facts.hasTab)
        return shown;
    shown.backToPinned = facts.awayFromHome;
    shown.copyLink = facts.hover;
    shown.readingMode = facts.hover || facts.reading;
    shown.bookmark = features.bookmarks && (facts.hover || facts.bookmarked);
    return shown;
}

PillToolFacts pillToolFacts(const Tab* tab, bool hover)
{
    PillToolFacts facts;
    facts.hover = hover;
    if (!tab)
        return facts;
    facts.hasTab = true;
    facts.awayFromHome = tab->isAwayFromPinnedHome();
    facts.reading = tab->isReading();
    return facts;
}

std::string backToPinnedHelp(const Tab& tab)
{
    // A tab without a home address still gets a text, with nothing between the parentheses.
    const auto& home = tab.record().homeURL;
    return "Back to the pinned page (" + (home ? displayHost(*home) : std::string()) + ")";
}

} // namespace vimek
