/*
 * Shows one page in a window of its own, with a bar above it holding the icon, the host and a
 * button that hands the page to the browser. open() puts the new window in a static list that owns
 * it, so leaving that list is what destroys a window. Closing, by the user or after a successful
 * hand-over, goes through the close request, which schedules forget() to take the window out of
 * the list later.
 */
#include "sitetools/page/gtk/MiniWindow.h"

#include "ui/gtk/WindowCloseKeys.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sidebar/gtk/FaviconView.h"
#include "ui/gtk/Accessibility.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

std::vector<std::unique_ptr<MiniWindow>>& list()
{
    static std::vector<std::unique_ptr<MiniWindow>> windows;
    return windows;
}

} // namespace

const std::vector<std::unique_ptr<MiniWindow>>& MiniWindow::all() { return list(); }

// Destroys the windows at once, without a close request, so forget() does not run for them.
void MiniWindow::closeAll() { list().clear(); }

MiniWindow& MiniWindow::open(const std::string& url, Browser& browser, Gtk::Window* parent, const WindowContext& context)
{
    list().push_back(std::make_unique<MiniWindow>(url, browser, parent, context));
    // The list holds pointers, so this reference stays good when a later open() makes the vector
    // grow.
    MiniWindow& made = *list().back();
    made.present();
    return made;
}

MiniWindow::MiniWindow(const std::string& url, Browser& browser, Gtk::Window* parent, const WindowContext& context)
    : m_browser(browser.weak_from_this())
    , m_context(context)
    , m_tab(browser.makeTab(browser.freshRecord(url)))
    , m_host(m_context)
{
    add_css_class("vimek-mini-window");
    set_default_size(width, height);
    set_title(displayHost(url));
    if (parent)
        set_transient_for(*parent);
    set_hide_on_close(false);
    closeWithKeys(*this);

    m_bar.add_css_class("vimek-mini-bar");
    m_bar.set_size_request(-1, 36);
    m_icon = std::make_unique<FaviconView>(*m_tab, browser.settings(), 14);
    m_icon->set_valign(Gtk::Align::CENTER);
    m_bar.append(*m_icon);
    m_site.add_css_class("vimek-mini-site");
    m_site.set_single_line_mode(true);
    m_site.set_ellipsize(Pango::EllipsizeMode::END);
    m_site.set_xalign(0);
    m_site.set_hexpand(true);
    m_bar.append(m_site);
    m_keep.set_label("Open in Vimek");
    setAccessibleLabel(m_keep, "Open in Vimek");
    m_keep.set_tooltip_text("Ctrl+Return");
    m_keep.set_valign(Gtk::Align::CENTER);
    m_keep.signal_clicked().connect([this] { openInBrowser(); });
    m_bar.append(m_keep);
    m_content.append(m_bar);
    m_content.append(m_host);
    set_child(m_content);

    auto keys = Gtk::EventControllerKey::create();
    // Capture runs from the window down, so Ctrl+Return is seen here before the focused page can
    // use it.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            // Lock keys are masked out: Ctrl+Return works with Caps Lock on, while
            // Ctrl+Shift+Return does not match and goes on to the page.
            const auto mods = state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::ALT_MASK);
            if ((key == GDK_KEY_Return || key == GDK_KEY_KP_Enter) && mods == Gdk::ModifierType::CONTROL_MASK) {
                openInBrowser();
                return true;
            }
            return false;
        },
        false);
    add_controller(keys);

    m_tabChanged = m_tab->changed().connect([this] { updateHeader(); });
    m_host.show(m_tab.get());
    updateHeader();
    signal_close_request().connect(
        [this] {
            forget();
            // False lets GTK carry on with the close; true would keep the window open.
            return false;
        },
        false);
}

MiniWindow::~MiniWindow()
{
    // Disconnected first, so that a change signalled while the page goes cannot call
    // updateHeader() on a window being destroyed.
    m_tabChanged.disconnect();
    // The page goes before the widgets that show it.
    m_tab.reset();
}

void MiniWindow::updateHeader()
{
    const std::string host = m_tab ? displayHost(m_tab->record().url) : std::string();
    m_site.set_text(host);
    set_title(m_tab && !m_tab->record().title.empty() ? m_tab->record().title : host);
    if (m_icon)
        m_icon->update();
}

void MiniWindow::openInBrowser()
{
    auto browser = m_browser.lock();
    if (!browser || !m_tab || !m_tab->page())
        return;
    // When the browser does not take the page, the window stays open with it.
    if (!browser->adoptMiniTab(*m_tab))
        return;
    if (auto* parent = get_transient_for())
        parent->present();
    close();
}

void MiniWindow::forget()
{
    // GTK is still inside this window's signal: drop it once the main loop is back.
    Glib::signal_idle().connect_once([this] {
        auto& windows = list();
        // Only addresses are compared, so a window that closeAll() has already destroyed is just
        // not found.
        auto it = std::find_if(windows.begin(), windows.end(), [this](const auto& w) { return w.get() == this; });
        if (it != windows.end())
            windows.erase(it);
    });
}

} // namespace vimek::gtk
