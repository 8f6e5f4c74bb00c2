#pragma once

#include "tab/Page.h"

#include <functional>
#include <string>
#include <vector>

namespace vimek {

class Tab;

// The answers of the "vimekplus" handler, which lives in the browser's tracker-report
// world: that world's script, run in every frame, posts to it, and the page's own scripts
// cannot. The hosts it reports are still the page's doing, so each message is checked.
// "trk" (hosts a page loaded from) is answered at once and then handed on; "perm" is
// refused unasked here, since no frame may ask in the site's name through this handler
// (the top frame asks through the browser's relay); anything else is "unknown", and a
// body that is no message is a "bad message".
namespace pagebridge {

// The receiver of "trk" reports: the tab (none when the page is no tab's) and at most
// `trackerBatchLimit` hosts. Empty (as in the program): the tab's window receives them.
using TrackerHook = std::function<void(Tab* tab, const std::vector<std::string>& hosts)>;
void setTrackerHook(TrackerHook hook);

inline constexpr std::size_t trackerBatchLimit = 200;

void handle(Tab* tab, const nlohmann::json& body, const Page::ScriptReply& reply);

} // namespace pagebridge

} // namespace vimek
