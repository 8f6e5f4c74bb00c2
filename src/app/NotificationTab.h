#pragma once

#include <functional>
#include <string_view>

namespace vimek {

class Browser;

// A click on a page's notification: the notification carries its tab's id, and the tab
// comes forward in its window. The id arrives from outside the browser (over D-Bus), so
// only a UUID in its canonical form (in either case) is read; anything else, and an id no
// open tab has, does nothing. Gives whether a tab was found.
bool openNotificationTab(std::string_view tabID, const std::function<void(Browser&)>& present);

} // namespace vimek
