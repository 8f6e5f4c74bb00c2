#include "app/gtk/QuickWiring.h"

#include "palette/PaletteTargets.h"
#include "palette/quick/gtk/PortalHotKey.h"
#include "palette/quick/gtk/QuickPanelWindow.h"
#include "palette/quick/gtk/X11HotKey.h"

namespace vimek::gtk {

// Little Vimek's bar until it first shows: most runs never call it, so its window is made
// then, not while the first window waits. Once made, the window answers the controller
// itself.
class QuickWiring::PanelOnDemand : public QuickPanel {
public:
    explicit PanelOnDemand(QuickWindow& controller)
        : m_controller(controller)
    {
    }

    bool isShown() const override { return m_window && m_window->isShown(); }
    void show() override { made().show(); }
    void hide() override
    {
        if (m_window)
            m_window->hide();
    }
    void setTriggerTime(std::uint32_t time)
    {
        m_triggerTime = time;
        if (m_window)
            m_window->setTriggerTime(time);
    }

private:
    QuickPanelWindow& made()
    {
        if (!m_window) {
            m_window = std::make_unique<QuickPanelWindow>(m_controller);
            m_window->setTriggerTime(m_triggerTime);
        }
        return *m_window;
    }

    QuickWindow& m_controller;
    std::unique_ptr<QuickPanelWindow> m_window;
    std::uint32_t m_triggerTime = 0;
};

QuickWiring::QuickWiring(Settings& settings, Glib::RefPtr<Gio::DBus::Connection> bus, QuickWindowHooks hooks)
    : m_controller(std::make_unique<QuickWindow>(settings, appPaletteTargets(), std::move(hooks)))
    , m_panel(std::make_unique<PanelOnDemand>(*m_controller))
{
    m_controller->setPanel(m_panel.get());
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
