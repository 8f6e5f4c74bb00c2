#include "ai/panel/gtk/AISettingsPane.h"

#include "ai/panel/gtk/AISetupView.h"
#include "ai/panel/gtk/PanelStyle.h"
#include "platform/Settings.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/FloatingPanels.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

namespace {

// The switch row and, while AI is on, the form under it.
class AISettingsContent : public Gtk::ScrolledWindow {
public:
    AISettingsContent(const AssistantServices& services, std::function<void(const std::string&)> openURL)
        : m_settings(*services.settings)
        , m_enabled("", Binding<bool>{[this] { return m_settings.boolValue("aiEnabled"); },
                            [this](const bool& on) { m_settings.set("aiEnabled", on); }, &m_settings.changed("aiEnabled")})
    {
        set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        set_vexpand(true);
        set_hexpand(true);
        m_column.set_margin_start(18);
        m_column.set_margin_end(18);
        m_column.set_margin_bottom(12);
        m_enabled.label().set_visible(false);
        setAccessibleLabel(m_enabled.track(), "Use AI in Vimek");
        m_column.append(*Gtk::make_managed<Row>("Use AI in Vimek",
            "Ctrl+J opens it beside the page, and the address bar offers Ask for questions. Off in private windows. In "
            "beta.",
            m_enabled));
        m_divider.set_visible(false);
        m_column.append(m_divider);
        m_form = Gtk::make_managed<AISetupView>(
            std::make_unique<AISetupForm>(*services.settings, *services.keys, *services.client), std::move(openURL));
        m_column.append(*m_form);
        set_child(m_column);
        m_changed = m_settings.changed("aiEnabled").connect([this] { update(); });
        update();
    }
    ~AISettingsContent() override { m_changed.disconnect(); }

private:
    void update()
    {
        const bool on = m_settings.boolValue("aiEnabled");
        m_divider.set_visible(on);
        m_form->set_visible(on);
    }

    Settings& m_settings;
    Gtk::Box m_column{Gtk::Orientation::VERTICAL, 0};
    VimekSwitch m_enabled;
    Gtk::Separator m_divider{Gtk::Orientation::HORIZONTAL};
    AISetupView* m_form = nullptr;
    sigc::connection m_changed;
};

std::function<bool(const std::string&)>& settingsPageRoute()
{
    static std::function<bool(const std::string&)> route;
    return route;
}

} // namespace

void setSettingsPageRoute(std::function<bool(const std::string& section)> route) { settingsPageRoute() = std::move(route); }

void showSettingsPane(const std::string& pane, const AssistantServices& services,
    std::function<void(const std::string&)> openURL)
{
    if (auto& route = settingsPageRoute(); route && route(pane))
        return;
    // Only the AI pane exists so far.
    if (pane != "ai" || !services.settings || !services.keys || !services.client)
        return;
    installPanelStyle();
    showFloatingPanel("settings-ai", "AI", 560, 640, Gtk::make_managed<AISettingsContent>(services, std::move(openURL)));
}

} // namespace vimek::gtk
