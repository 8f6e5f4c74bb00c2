#include "ai/panel/AnswerParts.h"

#include "ai/panel/markdown/Citations.h"
#include "platform/TextCut.h"

#include <algorithm>

namespace vimek {

std::string quotedLine(const std::string& quote)
{
    auto shown = firstCharacters(quote, quoteShownLimit);
    if (shown.size() < quote.size())
        shown += "\u2026";
    return "\u201c" + shown + "\u201d";
}

std::vector<std::pair<int, AISource>> citedSources(const std::vector<AIItem>& items, const std::vector<AISource>& sources)
{
    std::string newest;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->kind == AIItem::Kind::Assistant) {
            newest = it->text;
            break;
        }
    }
    const auto numbers = citedNumbers(newest);
    std::vector<std::pair<int, AISource>> cited;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        if (numbers.empty() || numbers.contains(n))
            cited.emplace_back(n, sources[i]);
    }
    return cited;
}

} // namespace vimek
