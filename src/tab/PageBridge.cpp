/*
 * Every path through `handle` gives exactly one reply: an error text for a malformed or unknown
 * message, a value for "perm", and neither for "trk". Reported hosts go to the hook held in a
 * function-local static when one is set, otherwise to the tab's window.
 */
#include "tab/PageBridge.h"

#include "tab/Tab.h"
#include "tab/TabHost.h"

namespace vimek::pagebridge {

namespace {

TrackerHook& trackerHook()
{
    static TrackerHook hook;
    return hook;
}

} // namespace

void setTrackerHook(TrackerHook hook)
{
    trackerHook() = std::move(hook);
}

void handle(Tab* tab, const nlohmann::json& body, const Page::ScriptReply& reply)
{
    if (!body.is_object() || !body.contains("t") || !body["t"].is_string()) {
        reply(std::nullopt, std::string("bad message"));
        return;
    }
    const auto kind = body["t"].get<std::string>();
    if (kind == "trk") {
        reply(std::nullopt, std::nullopt);
        auto hosts = body.find("hosts");
        if (!tab || hosts == body.end() || !hosts->is_array())
            return;
        std::vector<std::string> list;
        for (const auto& host : *hosts) {
            // One entry that is no string drops the whole report, even past the limit, because the
            // loop checks to the end and only stops adding: 250 strings hand on the first 200.
            if (!host.is_string())
                return;
            if (list.size() < trackerBatchLimit)
                list.push_back(host.get<std::string>());
        }
        // Without a receiver of its own, the tab's window counts them (the privacy report).
        if (trackerHook())
            trackerHook()(tab, list);
        else if (auto window = tab->host())
            window->pageReportsHosts(*tab, list);
        return;
    }
    if (kind == "perm") {
        reply(nlohmann::json("denied"), std::nullopt);
        return;
    }
    reply(std::nullopt, std::string("unknown"));
}

} // namespace vimek::pagebridge
