#pragma once

#include <string>

namespace vimek {

// The desktop icon (a freedesktop symbolic icon name) drawn for one of the browser's
// symbol names ("trash", "bolt.fill", "lock.shield"…). Callers across the browser name
// symbols the same way everywhere; this is the one place that turns them into icons of the
// icon theme. A name that is already an icon name ("…-symbolic") is kept; an unknown name
// gives a neutral icon rather than none.
std::string iconNameForSymbol(const std::string& symbol);

} // namespace vimek
