/*
 * Sorts a link followed in the panel into one of three actions, and joins the conversation's items
 * into plain text.
 */
#include "ai/panel/PanelLinks.h"

namespace vimek {

PanelLinkAction panelLinkAction(std::string_view url)
{
    if (auto citation = parseCitationLink(url))
        return *citation;
    // A url without a colon gets an empty scheme and is discarded.
    const auto colon = url.find(':');
    const auto scheme = colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
    if (scheme == "http" || scheme == "https")
        return OpenInNewTab{std::string(url)};
    return DiscardLink{};
}

std::string conversationText(const std::vector<AIItem>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            text += "\n\n";
        // Items of other kinds go in without a speaker's name.
        if (items[i].kind == AIItem::Kind::User)
            text += "You: ";
        else if (items[i].kind == AIItem::Kind::Assistant)
            text += "Vimek: ";
        text += items[i].text;
    }
    return text;
}

} // namespace vimek
