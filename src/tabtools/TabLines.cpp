/*
 * Helpers the AI tab tools share for choosing loose tabs, numbering them for the model and finding
 * the JSON in its answer.
 */
#include "tabtools/TabLines.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/TextCut.h"

namespace vimek {

std::vector<Tab*> looseTabs(const Browser& window)
{
    std::vector<Tab*> loose;
    for (const auto& tab : window.tabs()) {
        const TabRecord& r = tab->record();
        if (r.space == window.activeSpaceID() && !r.pinned && !r.folder && r.url.starts_with("http"))
            loose.push_back(tab.get());
    }
    return loose;
}

std::string numberedTabLine(size_t index, const Tab& tab, size_t limit)
{
    return std::to_string(index + 1) + ". " + firstCharacters(tab.displayTitle(), limit) + " ("
        + displayHost(tab.record().url) + ")";
}

std::string_view jsonObjectIn(std::string_view reply)
{
    size_t open = reply.find('{');
    size_t close = reply.rfind('}');
    // With "a{b}c" the positions are 1 and 3 and the view is "{b}". A "}" that comes before the
    // first "{" would make the length wrap around.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return {};
    return reply.substr(open, close - open + 1);
}

} // namespace vimek
