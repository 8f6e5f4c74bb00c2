#pragma once

#include "tab/NotifyBridge.h"

#include <giomm/application.h>
#include <giomm/notification.h>

#include <map>
#include <string>

namespace vimek {

// Puts pages' notifications on the desktop through the application, with a click bringing
// the tab back ("app.show-tab"). A notification that a newer one of the same id follows
// within a moment is never shown: the desktop learns an id's number only when it answers,
// so two sent at once would both stay.
class DesktopNotifier {
public:
    explicit DesktopNotifier(Gio::Application& application)
        : m_application(application)
    {
    }
    void show(const DesktopNotification& notification);

    static constexpr unsigned settleMilliseconds = 250;

private:
    Gio::Application& m_application;
    std::map<std::string, Glib::RefPtr<Gio::Notification>> m_waiting;
};

} // namespace vimek
