#pragma once

#include <string>

namespace vimek {

class Browser;

// "New Tab": the setting newTabPage decides. "blank" opens an empty selected tab and the
// palette in address mode; "url" opens the homepage (typed-text rules) when it gives an
// address; anything else, or an empty homepage, opens the palette in new-tab mode.
void newTabCommand(Browser& browser);

// "Close Tab": closes the open palette first; else the current tab.
void closeTabCommand(Browser& browser);

// Opens an address as a new tab after the current one in the active space and selects it.
void openTabForURL(Browser& browser, const std::string& url);

} // namespace vimek
