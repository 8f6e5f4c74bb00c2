/*
 * Text rules that tidy page titles and reduce addresses to a form that can be compared. Title
 * cleaning trims the ends first, then drops repeated neighbouring parts. The functions keep no
 * state and return new strings.
 */
#include "tab/TitleRules.h"

#include <array>
#include <vector>

namespace vimek {

namespace {

// The Unicode space separators and the tab, as UTF-8 sequences. Line breaks are kept.
constexpr std::array<std::string_view, 18> spaceSeparators = {"\t", " ", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xAF",
    "\xE2\x81\x9F", "\xE3\x80\x80"};

} // namespace

std::string trimSpacesAndTabs(std::string_view text)
{
    bool changed = true;
    // Removing one separator can uncover another already tried in this pass, so passes repeat
    // until one removes nothing: in "\t \tA" the second tab goes in the second pass.
    while (changed && !text.empty()) {
        changed = false;
        for (auto sep : spaceSeparators) {
            if (text.starts_with(sep)) {
                text.remove_prefix(sep.size());
                changed = true;
            }
            if (text.ends_with(sep)) {
                text.remove_suffix(sep.size());
                changed = true;
            }
        }
    }
    return std::string(text);
}

std::string cleanTitle(std::string_view title)
{
    std::string trimmed = trimSpacesAndTabs(title);
    static constexpr std::array<std::string_view, 4> separators = {" \xC2\xB7 ", " | ", " - ", " \xE2\x80\x94 "};
    std::string_view separator;
    // The order of the list decides, not the position in the title: "A - B | C" is split at " | "
    // into "A - B" and "C".
    for (auto s : separators) {
        if (trimmed.find(s) != std::string::npos) {
            separator = s;
            break;
        }
    }
    if (separator.empty())
        return trimmed;

    // The pieces are views into `trimmed`, which must stay unchanged while they are used.
    std::vector<std::string_view> pieces;
    std::string_view rest = trimmed;
    for (;;) {
        auto at = rest.find(separator);
        if (at == std::string_view::npos) {
            pieces.push_back(rest);
            break;
        }
        pieces.push_back(rest.substr(0, at));
        rest.remove_prefix(at + separator.size());
    }
    std::string result;
    std::string_view previous;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Only neighbours are compared, and exactly: "A | A | B" becomes "A | B", but "A | B | A"
        // stays whole.
        if (i > 0 && pieces[i] == previous)
            continue;
        if (i > 0)
            result += separator;
        result += pieces[i];
        previous = pieces[i];
    }
    return result;
}

std::string urlCompareKey(std::string_view address)
{
    // The fragment goes first so that slashes before it are then at the end: "/x/#top" gives "/x".
    auto hash = address.find('#');
    if (hash != std::string_view::npos)
        address = address.substr(0, hash);
    while (address.ends_with('/'))
        address.remove_suffix(1);
    return std::string(address);
}

} // namespace vimek
