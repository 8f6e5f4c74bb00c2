#pragma once

#include "downloads/extensions/ExtensionApprovals.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// The windows and tabs extensions see, and what they may do with them. Private windows
// are never offered; tabs are offered from the moment they have a page. Extensions name
// tabs and windows by small numbers, as Chrome's API does; the numbers stay with a tab or
// window for the life of the process.
namespace extensiontabs {

// Every ordinary window, in creation order.
std::vector<Browser*> windows();
// The window an extension's "current window" means: `front` when it is ordinary, else the
// first ordinary window (never a private one); null without one.
Browser* focusedWindow(Browser* front);
// A window's tabs that have a page, in list order.
std::vector<Tab*> tabsOf(Browser& window);
// The tab's place among all of its window's tabs (every space, with or without a page).
int indexInWindow(Browser& window, const Tab& tab);

int tabNumber(const Tab& tab);
int windowNumber(const Browser& window);
// The ordinary tab (with a page) or window a number names; null when none.
std::pair<Browser*, Tab*> tabByNumber(int number);
Browser* windowByNumber(int number);

// The tab as the extension sees it. Its address and title are told only to an extension
// given the "tabs" permission or a pattern that matches the address.
nlohmann::json describeTab(Browser& window, Tab& tab, const ExtensionAccess& access);
nlohmann::json describeWindow(Browser& window, Browser* focused, bool withTabs, const ExtensionAccess& access);

// Whether an extension may open or send a tab to `url`: web pages and its own pages only,
// never files, scripts or the browser's internal pages.
bool mayOpen(const std::string& url, const std::string& extensionID);

// Opens a tab in `window` after its current tab; `active` selects it, else it loads in the
// background. A pinned tab keeps its address as its home. Null when `window` is null.
Tab* openTab(Browser* window, const std::optional<std::string>& url, bool active, bool pinned);

// The query of tabs.query over every ordinary window; `current` is the window a query's
// "currentWindow" names.
std::vector<std::pair<Browser*, Tab*>> query(const nlohmann::json& info, Browser* current, const ExtensionAccess& access);

} // namespace extensiontabs

} // namespace vimek
