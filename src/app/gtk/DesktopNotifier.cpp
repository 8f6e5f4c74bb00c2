/*
 * Holds each notification back for settleMilliseconds, then sends whichever one was stored last
 * under its id.
 */
#include "app/gtk/DesktopNotifier.h"

#include <glibmm/main.h>

namespace vimek {

void DesktopNotifier::show(const DesktopNotification& n)
{
    auto notification = Gio::Notification::create(n.title);
    notification->set_body(n.body);
    notification->set_default_action_variant("app.show-tab", Glib::Variant<Glib::ustring>::create(n.tabID));
    // Read before the store below, which adds the id. When a timer is already pending, it will
    // pick up the replacement itself.
    bool scheduled = m_waiting.contains(n.id);
    m_waiting[n.id] = notification;
    if (scheduled)
        return;
    Glib::signal_timeout().connect_once(
        [this, id = n.id] {
            auto it = m_waiting.find(id);
            if (it == m_waiting.end())
                return;
            auto latest = it->second;
            m_waiting.erase(it);
            m_application.send_notification(id, latest);
        },
        settleMilliseconds);
}

} // namespace vimek
