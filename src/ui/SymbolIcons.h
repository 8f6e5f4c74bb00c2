#pragma once

#include <string>
#include <vector>

namespace vimek {

// The icon drawn for a symbol no table names (one read from a damaged or foreign file): a
// plain dot, which says nothing wrong, rather than a question mark.
inline constexpr const char* unknownSymbolIcon = "radio-symbolic";

// The desktop icon (a freedesktop symbolic icon name) drawn for one of the browser's
// symbol names ("trash", "bolt.fill", "lock.shield"…). Callers across the browser name
// symbols the same way everywhere; this is the one place that turns them into icons of the
// icon theme. A name that is already an icon name ("…-symbolic") is kept.
std::string iconNameForSymbol(const std::string& symbol);

// Whether the symbol has an icon of its own (else it draws `unknownSymbolIcon`).
bool hasIconForSymbol(const std::string& symbol);

// Every symbol name the table knows, for the check that each draws a real icon.
std::vector<std::string> knownSymbols();

// A symbol as words a person reads in a tooltip or hears from a screen reader:
// "cup.and.saucer" is "Cup and saucer".
std::string symbolTitle(const std::string& symbol);

} // namespace vimek
