/*
 * Keeps one window around a ResponsiveModel and mirrors the model in its widgets. Controls call
 * the model, the model emits its change signal, and sync() writes the state back into the
 * controls, the device frame and the page's view, then refits the window. The m_syncing flag stops
 * those writes from returning to the model as user input. Closing the window empties the slot that
 * owns it, and the model and page go with it.
 */
#include "sitetools/responsive/gtk/ResponsiveWindow.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <glibmm/main.h>
#include <gtkmm/separator.h>
#include <gtkmm/stringlist.h>

#include <gtk/gtk.h>

#include <cmath>

namespace vimek::gtk {

namespace {

// Owns the single window. An empty slot means no window is open, which is how open() decides
// between making one and reusing it.
std::unique_ptr<ResponsiveWindow>& slot()
{
    static std::unique_ptr<ResponsiveWindow> window;
    return window;
}

void toolButton(Gtk::Button& button, const char* icon, const char* help)
{
    button.set_icon_name(icon);
    button.set_has_frame(false);
    button.set_tooltip_text(help);
    setAccessibleLabel(button, help);
}

// The address the page of the window's current tab shows, when it is one.
std::optional<std::string> currentAddress(Browser& b)
{
    Tab* tab = b.activeTab();
    // An address without "://", such as about:blank, counts as none, and the model then loads
    // nothing.
    if (!tab || tab->record().url.find("://") == std::string::npos)
        return std::nullopt;
    return tab->record().url;
}

} // namespace

ResponsiveWindow* ResponsiveWindow::shown() { return slot().get(); }

void ResponsiveWindow::closeShown() { slot().reset(); }

void ResponsiveWindow::open(Browser& opener, const Hooks& hooks)
{
    Tab* tab = opener.activeTab();
    // The data comes from the space of the active tab, so the page shares that tab's website data;
    // without a tab the window's own store is used.
    auto store = tab ? opener.dataStoreForSpace(tab->record().space) : opener.dataStore();
    if (!slot()) {
        slot() = std::make_unique<ResponsiveWindow>(hooks);
        slot()->m_model.open(currentAddress(opener), store);
        // The model's signal has already run sync(), but the window isn't realized yet, so sync()
        // skipped the fitting. It is done here, before the window is presented.
        slot()->fit();
    } else {
        // Reuses the window with its chosen device; sync() follows from the model's signal.
        slot()->m_model.open(currentAddress(opener), store);
    }
    slot()->present();
}

ResponsiveWindow::ResponsiveWindow(const Hooks& hooks)
    : m_hooks(hooks)
    , m_model(hooks.makePage)
{
    set_title("Responsive Design");
    add_css_class("vimek-responsive-window");
    set_default_size(460, 960);

    m_toolbar.add_css_class("vimek-responsive-toolbar");
    m_toolbar.set_size_request(-1, 44);
    auto names = Gtk::StringList::create({});
    for (const auto& preset : devicePresets())
        names->append(preset.name);
    m_presets.set_model(names);
    m_presets.set_size_request(190, -1);
    setAccessibleLabel(m_presets, "Device");
    // Connected after set_model(), so filling the list can't choose a preset.
    m_presets.property_selected().signal_changed().connect([this] {
        // sync() selects the model's preset itself; without this check that would choose it again
        // and reload the page.
        if (m_syncing)
            return;
        auto index = m_presets.get_selected();
        // With nothing selected GTK reports a position beyond the end of any list, which this
        // check also catches.
        if (index < devicePresets().size())
            m_model.choosePreset(devicePresets()[index].id);
    });
    m_toolbar.append(m_presets);
    toolButton(m_rotate, "object-rotate-right-symbolic", "Rotate");
    m_rotate.signal_clicked().connect([this] { m_model.rotate(); });
    m_toolbar.append(m_rotate);
    m_size.add_css_class("dim-label");
    m_size.add_css_class("numeric");
    m_size.set_hexpand(true);
    m_size.set_xalign(0);
    m_toolbar.append(m_size);

    m_ua.set_valign(Gtk::Align::CENTER);
    m_ua.set_tooltip_text("Off: the page sees a desktop browser, only the width changes");
    setAccessibleLabel(m_ua, "Device user agent");
    m_ua.property_active().signal_changed().connect([this] {
        if (!m_syncing)
            m_model.setDeviceUA(m_ua.get_active());
    });
    m_uaBox.append(m_ua);
    auto* caption = Gtk::make_managed<Gtk::Label>("Device UA");
    caption->add_css_class("dim-label");
    // The switch already carries its own accessible label, so the caption would only be read out a
    // second time.
    hideFromAccessibility(*caption);
    m_uaBox.append(*caption);
    m_toolbar.append(m_uaBox);
    toolButton(m_reload, "view-refresh-symbolic", "Reload");
    m_reload.signal_clicked().connect([this] { m_model.reload(); });
    m_toolbar.append(m_reload);
    toolButton(m_openInTab, "tab-new-symbolic", "Open this page in a tab");
    m_openInTab.signal_clicked().connect([this] { openInTab(); });
    m_toolbar.append(m_openInTab);
    m_content.append(m_toolbar);
    m_content.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));

    m_scroller.set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::AUTOMATIC);
    m_scroller.set_vexpand(true);
    m_scroller.add_css_class("vimek-responsive-stage");
    m_stage.set_margin(24);
    m_stage.set_halign(Gtk::Align::CENTER);
    m_device.add_css_class("vimek-responsive-device");
    m_device.set_overflow(Gtk::Overflow::HIDDEN);
    m_stage.append(m_device);
    m_scroller.set_child(m_stage);
    m_content.append(m_scroller);
    set_child(m_content);

    m_changed = m_model.changed().connect([this] { sync(); });
    // Emptying the slot here would destroy the window while its own signal is still running, so
    // that waits for an idle callback. Returning false lets the normal closing go on.
    signal_close_request().connect(
        [] {
            // Closed, the window and its page go; the next opening starts from the default
            // device again.
            Glib::signal_idle().connect_once([] { slot().reset(); });
            return false;
        },
        false);
    sync();
}

ResponsiveWindow::~ResponsiveWindow()
{
    m_changed.disconnect();
    // The page's view goes with the model; take it out of the widgets first.
    if (Gtk::Widget* child = m_device.get_first_child())
        m_device.remove(*child);
}

void ResponsiveWindow::sync()
{
    // Covers just the two controls whose change handlers call the model.
    m_syncing = true;
    const auto& preset = m_model.preset();
    const auto& presets = devicePresets();
    for (guint i = 0; i < presets.size(); ++i)
        if (presets[i].id == preset.id && m_presets.get_selected() != i)
            m_presets.set_selected(i);
    m_ua.set_active(m_model.deviceUA());
    // Laptop and Desktop have no user agent of their own, so the switch would have no effect for
    // them.
    m_uaBox.set_visible(preset.ua.has_value());
    m_syncing = false;

    const auto size = m_model.frameSize();
    m_size.set_text(std::to_string(int(size.width)) + " × " + std::to_string(int(size.height)));
    m_device.set_size_request(int(size.width), int(size.height));
    if (preset.ua)
        m_device.add_css_class("vimek-rounded");
    else
        m_device.remove_css_class("vimek-rounded");

    Page* page = m_model.page();
    // Turning the device or choosing another preset keeps the same page, so its view stays in
    // place and only the frame around it is resized.
    if (page != m_shownPage) {
        if (Gtk::Widget* child = m_device.get_first_child())
            m_device.remove(*child);
        m_shownPage = page;
        // Without a page or a pageWidget hook the frame stays empty.
        if (Gtk::Widget* view = page && m_hooks.pageWidget ? m_hooks.pageWidget(*page) : nullptr) {
            view->set_hexpand(true);
            view->set_vexpand(true);
            m_device.append(*view);
        }
    }
    // Before realization there is no surface to find a monitor by; open() calls fit() itself for a
    // new window.
    if (get_realized())
        fit();
}

// Looks for the monitor the window is on, then falls back to the display's first one. If neither
// is found, screen stays empty and fitWindowToContent() uses its fixed limits. The Laptop preset,
// 1280 × 800, on a 1920 × 1080 monitor gives a window of 1328 × 893.
void ResponsiveWindow::fit()
{
    std::optional<ViewSize> screen;
    auto display = Gdk::Display::get_default();
    Glib::RefPtr<Gdk::Monitor> monitor;
    if (display && get_surface())
        monitor = display->get_monitor_at_surface(get_surface());
    if (!monitor && display) {
        auto monitors = display->get_monitors();
        if (monitors && monitors->get_n_items() > 0)
            monitor = std::dynamic_pointer_cast<Gdk::Monitor>(monitors->get_object(0));
    }
    if (monitor) {
        Gdk::Rectangle area;
        monitor->get_geometry(area);
        screen = ViewSize{double(area.get_width()), double(area.get_height())};
    }
    auto size = fitWindowToContent(m_model.frameSize(), screen);
    // GTK sizes the window; the desktop keeps or chooses its place.
    set_default_size(int(std::lround(size.width)), int(std::lround(size.height)));
}

void ResponsiveWindow::openInTab()
{
    Page* page = m_model.page();
    if (!page || page->url().empty())
        return;
    // Asked at the time of the click, so the tab goes to the browser window in front then, which
    // need not be the one that opened this window. Without the hook or a window nothing happens.
    Browser* front = m_hooks.frontBrowser ? m_hooks.frontBrowser() : nullptr;
    if (!front)
        return;
    Tab& made = front->openTab(front->makeTab(front->freshRecord(page->url())), front->activeTab());
    front->selectTab(made);
    front->changed();
    if (m_hooks.present)
        m_hooks.present(*front);
}

} // namespace vimek::gtk
