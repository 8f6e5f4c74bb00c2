#include "app/gtk/QuickWiring.h"

#include "palette/PaletteTargets.h"
#include "palette/quick/gtk/PortalHotKey.h"
#include "palette/quick/gtk/QuickPanelWindow.h"
#include "palette/quick/gtk/X11HotKey.h"

namespace vimek::gtk {

QuickWiring::QuickWiring(Settings& settings, Glib::RefPtr<Gio::DBus::Connection> bus, QuickWindowHooks hooks)
    : m_controller(std::make_unique<QuickWindow>(settings, appPaletteTargets(), std::move(hooks)))
    , m_panel(std::make_unique<QuickPanelWindow>(*m_controller))
{
    // X11 lets any client grab keys on the root window; other desktops hand global
    // shortcuts out through the portal, when they do at all.
    if (X11HotKey::available())
        m_controller->setHotKey(std::make_unique<X11HotKey>([panel = m_panel.get()](std::uint32_t time) { panel->setTriggerTime(time); }));
    else if (bus)
        m_controller->setHotKey(std::make_unique<PortalHotKey>(bus));
    paletteCommandProviders().push_back([controller = m_controller.get()](Browser& window) { return controller->commands(window); });
}

void QuickWiring::start()
{
    m_controller->registerQuickHotkey();
}

QuickWiring::~QuickWiring()
{
    m_controller->setPanel(nullptr);
}

} // namespace vimek::gtk
