#pragma once

#include "tab/Page.h"

#include <functional>
#include <string>
#include <vector>

namespace vimek {

// What the "vimekplus" messages reach beyond the page that sent them.
struct PageBridgeHandlers {
    // A tracker report: the hosts a frame loaded from, at most 200 of them.
    std::function<void(std::vector<std::string> hosts)> trackers;
};

// Answers one "vimekplus" message, exactly once. The body must be an object naming its
// kind in "t" ("bad message" otherwise); "trk" is answered at once with no value and its
// hosts are passed on only when they are a list of texts; any other kind is "unknown".
void answerBridgeMessage(const nlohmann::json& body, const Page::BridgeReply& reply, const PageBridgeHandlers& handlers);

inline constexpr std::size_t trackerReportLimit = 200;

} // namespace vimek
