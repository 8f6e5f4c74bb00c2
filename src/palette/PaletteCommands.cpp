#include "palette/PaletteCommands.h"

#include "palette/PaletteTargets.h"
#include "tab/TypedText.h"

#include <glib.h>

namespace vimek {

std::vector<Action> paletteCommands(Browser& window, const PaletteTargets&)
{
    std::vector<Action> actions;
    for (const auto& provider : paletteCommandProviders()) {
        auto rows = provider(window);
        actions.insert(actions.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    return actions;
}

std::optional<std::string> clipboardURLCandidate(const PaletteTargets& targets)
{
    if (!targets.clipboardText)
        return std::nullopt;
    auto text = targets.clipboardText();
    if (!text)
        return std::nullopt;
    std::string_view t = *text;
    constexpr std::string_view blank = " \t\r\n\v\f";
    size_t start = t.find_first_not_of(blank);
    if (start == std::string_view::npos)
        return std::nullopt;
    t = t.substr(start, t.find_last_not_of(blank) - start + 1);
    if (g_utf8_strlen(t.data(), static_cast<gssize>(t.size())) >= 2048)
        return std::nullopt;
    if (t.find_first_of(" \n") != std::string_view::npos || !looksLikeURL(t))
        return std::nullopt;
    auto url = urlForInput(t, TypedTextOptions{});
    if (!url)
        return std::nullopt;
    for (std::string_view scheme : {"http://", "https://", "file://", "about:"}) {
        if (url->starts_with(scheme))
            return std::string(t);
    }
    return std::nullopt;
}

} // namespace vimek
