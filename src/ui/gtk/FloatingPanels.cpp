#include "ui/gtk/FloatingPanels.h"

#include "ui/gtk/WindowCloseKeys.h"

#include "ui/PanelTable.h"

#include "ui/gtk/PanelChrome.h"
#include "ui/gtk/Theme.h"

#include <algorithm>
#include <limits>

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <glibmm/main.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/settings.h>

#include <map>
#include <memory>

namespace vimek::gtk {

namespace {

constexpr const char* panelClass = "vimek-panel";
constexpr const char* titlebarClass = "vimek-panel-titlebar";

FrontWindowLookup& frontLookup()
{
    static FrontWindowLookup lookup;
    return lookup;
}

// Panels are process-wide and kept until the process ends (the table is never released,
// so no window is torn down after GTK at exit); one is forgotten only when something
// destroys it outright.
std::map<std::string, std::unique_ptr<Gtk::Window>>& floatingPanels()
{
    static auto* panels = new std::map<std::string, std::unique_ptr<Gtk::Window>>;
    return *panels;
}

bool isToolWindow(Gtk::Window& window)
{
    return window.has_css_class(panelClass) || window.has_css_class("vimek-about-window")
        || window.has_css_class("vimek-modal-panel");
}

void forget(const std::string& key, Gtk::Window* window)
{
    auto& panels = floatingPanels();
    auto it = panels.find(key);
    if (it == panels.end() || it->second.get() != window)
        return;
    // The wrapper is deleted once the destroy signal that brought us here has finished.
    auto* doomed = it->second.release();
    panels.erase(it);
    Glib::signal_idle().connect_once([doomed] { delete doomed; });
}

std::map<std::string, PanelContentMaker>& contentMakers()
{
    static auto* makers = new std::map<std::string, PanelContentMaker>;
    return *makers;
}

// The tallest a new panel opens: the height of the screen its browser window is on, so the
// buttons along its bottom are never below the screen's edge.
int screenHeight(Gtk::Window* front)
{
    auto display = Gdk::Display::get_default();
    if (!display)
        return std::numeric_limits<int>::max();
    Glib::RefPtr<Gdk::Monitor> monitor;
    if (front && front->get_surface())
        monitor = display->get_monitor_at_surface(front->get_surface());
    if (!monitor)
        if (auto monitors = display->get_monitors(); monitors && monitors->get_n_items() > 0)
            monitor = std::dynamic_pointer_cast<Gdk::Monitor>(monitors->get_object(0));
    if (!monitor)
        return std::numeric_limits<int>::max();
    Gdk::Rectangle area;
    monitor->get_geometry(area);
    return area.get_height() > 0 ? area.get_height() : std::numeric_limits<int>::max();
}

} // namespace

void registerPanelContent(const std::string& key, PanelContentMaker make)
{
    if (make)
        contentMakers()[key] = std::move(make);
    else
        contentMakers().erase(key);
}

bool openRegisteredPanel(const std::string& key)
{
    auto panel = panelEntry(key);
    auto it = contentMakers().find(key);
    if (!panel || it == contentMakers().end())
        return false;
    Gtk::Widget* content = it->second();
    if (!content)
        return false;
    showFloatingPanel(panel->key, panel->title, panel->width, panel->height, content);
    return true;
}

void openDownloadsPanel() { openRegisteredPanel("downloads"); }
void openRoutingPanel() { openRegisteredPanel("atc"); }
void openPrivacyReportPanel() { openRegisteredPanel("privacy"); }
void downloadsButtonAction() { openDownloadsPanel(); }
void privacyReportCommandAction() { openPrivacyReportPanel(); }

std::string closeOnlyLayout()
{
    auto settings = Gtk::Settings::get_default();
    const std::string layout = settings ? std::string(settings->property_gtk_decoration_layout().get_value()) : std::string();
    const auto close = layout.find("close");
    const auto colon = layout.find(':');
    const bool atStart = close != std::string::npos && colon != std::string::npos && close < colon;
    return atStart ? "close:" : ":close";
}

void setFrontWindowLookup(FrontWindowLookup lookup)
{
    frontLookup() = std::move(lookup);
}

Gtk::Window* frontWindowForPanels()
{
    if (auto& lookup = frontLookup())
        return lookup();
    auto toplevels = Gtk::Window::list_toplevels();
    for (auto* window : toplevels) {
        if (window->is_active() && window->get_visible() && !isToolWindow(*window))
            return window;
    }
    for (auto* window : toplevels) {
        if (window->get_visible() && !isToolWindow(*window))
            return window;
    }
    return nullptr;
}

Gtk::Window* floatingPanel(const std::string& key)
{
    auto& panels = floatingPanels();
    auto it = panels.find(key);
    return it == panels.end() ? nullptr : it->second.get();
}

Gtk::Window& showFloatingPanel(const std::string& key, const std::string& title, int width, int height,
    Gtk::Widget* content, int mostHeight)
{
    Gtk::Window* panel = floatingPanel(key);
    Gtk::Window* front = frontWindowForPanels();
    const bool made = !panel;
    const int room = screenHeight(front);
    if (!panel) {
        auto made = std::make_unique<Gtk::Window>();
        panel = made.get();
        panel->add_css_class(panelClass);
        panel->set_default_size(width, std::min(height, room));
        panel->set_resizable(true);
        // Closing only hides the panel; the next opening shows it again where it was.
        panel->set_hide_on_close(true);
        closeWithKeys(*panel);
        if (front)
            panel->set_transient_for(*front);
        panel->signal_destroy().connect([key, panel] { forget(key, panel); });
        floatingPanels().emplace(key, std::move(made));
    } else if (front && !panel->get_transient_for()) {
        // Its browser window has closed since; it stays above the one in front now.
        panel->set_transient_for(*front);
    }
    setPanelContent(*panel, title, content);
    // A panel opens tall enough to show its content whole, as it did before its body
    // scrolled: the table's heights are those of an empty proposal, and a panel the user
    // made shorter grows again when it opens with more to show. Only a shown panel keeps
    // the size it has; the user can still make any panel as short as the screen needs.
    if (mostHeight <= 0 && (made || !panel->get_visible()))
        if (auto* chrome = dynamic_cast<PanelChrome*>(panel->get_child())) {
            int shownWidth = width, shownHeight = height;
            if (!made)
                panel->get_default_size(shownWidth, shownHeight);
            shownWidth = shownWidth > 0 ? shownWidth : width;
            int bar = 0, unusedNatural = 0, unused = -1;
            if (auto* titlebar = panel->get_titlebar())
                titlebar->measure(Gtk::Orientation::VERTICAL, shownWidth, bar, unusedNatural, unused, unused);
            const int needed = bar + chrome->leastUnscrolledHeight(shownWidth);
            if (made || shownHeight < needed)
                panel->set_default_size(shownWidth, std::max(made ? height : shownHeight, needed));
        }
    // A new panel fits what it shows; one opened before keeps the size the user gave it.
    if (made && mostHeight > 0) {
        int least = 0, natural = 0, unused = -1;
        panel->measure(Gtk::Orientation::VERTICAL, width, least, natural, unused, unused);
        panel->set_default_size(width, std::min(std::clamp(natural, height, std::max(height, mostHeight)), room));
    }
    panel->present();
    return *panel;
}

void setPanelContent(Gtk::Window& panel, const std::string& title, Gtk::Widget* content)
{
    panel.set_title(title);
    panel.add_css_class(panelClass);
    auto* titlebar = panel.get_titlebar();
    if (!titlebar || !titlebar->has_css_class(titlebarClass)) {
        // The title bar stays, transparent and without its text: the header below says it.
        auto* bar = Gtk::make_managed<Gtk::HeaderBar>();
        bar->add_css_class(titlebarClass);
        bar->set_title_widget(*Gtk::make_managed<Gtk::Box>());
        // A utility panel can only be closed (it is never minimised or maximised), on the
        // side where the desktop puts its close button.
        bar->set_decoration_layout(closeOnlyLayout());
        panel.set_titlebar(*bar);
    }
    if (!panel.has_css_class("vimek-themed"))
        themed(panel);
    // What the panel showed before goes now, not when GTK gets round to it.
    if (auto* before = dynamic_cast<PanelChrome*>(panel.get_child()); before && before->content() != content)
        before->dropContent();
    panel.set_child(*Gtk::make_managed<PanelChrome>(title, content));
}

} // namespace vimek::gtk
