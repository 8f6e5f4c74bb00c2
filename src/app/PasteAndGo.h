#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

class Browser;

// The first line of pasted text with something on it, trimmed of white space at both ends.
// Every line break counts: LF, VT, FF, CR, NEL (U+0085), LS (U+2028) and PS (U+2029).
std::string firstPastedLine(std::string_view text);

// "Paste and Go": opens the clipboard's first line as typed text in the current tab.
// Nothing to go to (no text, only white space, or text that makes no address, such as a
// javascript: address) says so in a toast.
void pasteAndGo(Browser& window, const std::optional<std::string>& clipboardText);

} // namespace vimek
