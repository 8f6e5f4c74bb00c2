#pragma once

#include "palette/quick/QuickWindow.h"

#include <giomm/dbusconnection.h>

#include <memory>
#include <string>

namespace vimek::gtk {

// Shift+Alt+Space through the desktop portal's global shortcuts, where the desktop offers
// them (Wayland). The portal may give other keys or none; a portal that is missing or
// lacks global shortcuts answers "unsupported".
class PortalHotKey : public GlobalHotKey {
public:
    static constexpr const char* shortcutID = "little-vimek";

    explicit PortalHotKey(Glib::RefPtr<Gio::DBus::Connection> bus);
    ~PortalHotKey() override;

    void bind(std::function<void()> pressed, std::function<void(HotKeyResult)> done) override;
    void unbind() override;

private:
    // Calls a portal method that answers through a request object's Response signal;
    // `arguments` is a floating GVariant tuple.
    void request(const char* method, GVariant* arguments, const std::string& token,
        std::function<void(guint32 response, GVariant* results)> answered);
    void bindShortcuts();
    void finish(HotKeyResult result);

    Glib::RefPtr<Gio::DBus::Connection> m_bus;
    std::function<void()> m_pressed;
    std::function<void(HotKeyResult)> m_done;
    std::string m_session;
    guint m_activated = 0;
    unsigned m_serial = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek::gtk
