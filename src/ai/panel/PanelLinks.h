#pragma once

#include "ai/AIItem.h"
#include "ai/panel/markdown/Citations.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vimek {

// What following a link inside the assistant panel does: a citation opens its source at
// the quote, a web address opens in a new tab, and anything else (mailto:, file:, a
// custom scheme) opens nothing.
struct OpenInNewTab {
    std::string url;
    friend bool operator==(const OpenInNewTab&, const OpenInNewTab&) = default;
};
struct DiscardLink {
    friend bool operator==(const DiscardLink&, const DiscardLink&) = default;
};
using PanelLinkAction = std::variant<CitationLink, OpenInNewTab, DiscardLink>;

PanelLinkAction panelLinkAction(std::string_view url);

// The conversation as plain text: "You: " before questions, "Vimek: " before answers,
// one empty line between items.
std::string conversationText(const std::vector<AIItem>& items);

} // namespace vimek
