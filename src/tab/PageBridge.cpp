#include "tab/PageBridge.h"

#include <algorithm>

namespace vimek {

void answerBridgeMessage(const nlohmann::json& body, const Page::BridgeReply& reply, const PageBridgeHandlers& handlers)
{
    auto kind = body.is_object() ? body.find("t") : body.end();
    if (!body.is_object() || kind == body.end() || !kind->is_string()) {
        reply({std::nullopt, std::string("bad message")});
        return;
    }
    if (*kind == "trk") {
        // The page never waits on the counting.
        reply({});
        auto hosts = body.find("hosts");
        if (hosts == body.end() || !hosts->is_array() || !handlers.trackers)
            return;
        if (!std::all_of(hosts->begin(), hosts->end(), [](const nlohmann::json& h) { return h.is_string(); }))
            return;
        std::vector<std::string> list;
        size_t count = std::min(hosts->size(), trackerReportLimit);
        list.reserve(count);
        for (size_t i = 0; i < count; ++i)
            list.push_back((*hosts)[i].get<std::string>());
        handlers.trackers(std::move(list));
        return;
    }
    reply({std::nullopt, std::string("unknown")});
}

} // namespace vimek
