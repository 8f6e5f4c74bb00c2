#pragma once

#include "palette/quick/QuickWindow.h"

#include <giomm/dbusconnection.h>

#include <memory>

namespace vimek {
class Settings;
}

namespace vimek::gtk {

// Little Vimek in the running program: its controller, its bar, the desktop's shortcut
// (an X11 grab, or the portal's global shortcuts elsewhere) and its palette commands.
class QuickWiring {
public:
    QuickWiring(Settings& settings, Glib::RefPtr<Gio::DBus::Connection> bus, QuickWindowHooks hooks);
    ~QuickWiring();

    QuickWindow& controller() { return *m_controller; }
    // Binds the shortcut; once a window is up, so that a taken one can be said there.
    void start();
    void toggle() { m_controller->toggle(); }

private:
    class PanelOnDemand;

    std::unique_ptr<QuickWindow> m_controller;
    std::unique_ptr<PanelOnDemand> m_panel;
};

} // namespace vimek::gtk
