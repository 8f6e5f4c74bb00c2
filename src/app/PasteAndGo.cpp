#include "app/PasteAndGo.h"

#include "model/Browser.h"
#include "tab/TypedText.h"

#include <array>

namespace vimek {

namespace {

constexpr std::array<std::string_view, 7> lineBreaks = {"\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029"};

// The length of the line break at the start of `text`, 0 when there is none.
size_t breakAt(std::string_view text)
{
    for (auto mark : lineBreaks)
        if (text.starts_with(mark))
            return mark.size();
    return 0;
}

std::string_view trimmedOfBlanks(std::string_view line)
{
    // Plain spaces and tabs, and the no-break space that pages copy as "&nbsp;".
    while (!line.empty()) {
        if (line.front() == ' ' || line.front() == '\t')
            line.remove_prefix(1);
        else if (line.starts_with("\u00a0"))
            line.remove_prefix(2);
        else
            break;
    }
    while (!line.empty()) {
        if (line.back() == ' ' || line.back() == '\t')
            line.remove_suffix(1);
        else if (line.ends_with("\u00a0"))
            line.remove_suffix(2);
        else
            break;
    }
    return line;
}

} // namespace

std::string firstPastedLine(std::string_view text)
{
    size_t start = 0;
    for (size_t i = 0; i <= text.size();) {
        size_t mark = i < text.size() ? breakAt(text.substr(i)) : 1;
        if (mark == 0) {
            ++i;
            continue;
        }
        auto line = trimmedOfBlanks(text.substr(start, i - start));
        if (!line.empty())
            return std::string(line);
        i += mark;
        start = i;
    }
    return {};
}

void pasteAndGo(Browser& window, const std::optional<std::string>& clipboardText)
{
    std::string line = firstPastedLine(clipboardText.value_or(""));
    // The same rule as typing decides what the line opens; text that opens nothing (a
    // javascript: address among it) goes nowhere, and the toast says so.
    if (line.empty() || isScriptAddress(line) || !urlForInput(line)) {
        window.showToast("The clipboard has nothing to go to");
        return;
    }
    window.openURL(line, NewTab::No);
}

} // namespace vimek
