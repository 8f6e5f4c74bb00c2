/*
 * Looks for the tab in every open window, selects it and hands its window to `present`; false
 * means a malformed identifier or a tab no longer found.
 */
#include "app/NotificationTab.h"

#include "model/Browser.h"
#include "platform/Uuid.h"

namespace vimek {

bool openNotificationTab(std::string_view tabID, const std::function<void(Browser&)>& present)
{
    auto id = Uuid::parse(tabID);
    if (!id)
        return false;
    for (auto& window : Browser::all())
        if (Tab* tab = window->tab(*id)) {
            window->selectTab(*tab);
            if (present)
                present(*window);
            return true;
        }
    return false;
}

} // namespace vimek
