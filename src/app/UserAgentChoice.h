#pragma once

#include <string>

namespace vimek {

class Browser;

// "User Agent: Safari / Chrome / Firefox": stores the choice ("safari", "chrome" or
// "firefox") and applies it to the front window's current page at once, which reloads.
// Other open tabs take it with their next page. A site that must see Chrome keeps it.
void setUserAgentChoice(Browser& window, const std::string& choice);

} // namespace vimek
