#include "tab/gtk/PopupWindows.h"

#include "platform/ShownOrigin.h"
#include "tab/PopupSize.h"
#include "tab/gtk/WebKitPage.h"

#include <glibmm/main.h>
#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/shortcutcontroller.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <vector>

namespace vimek {

namespace {

// The work area of the screen the popup opens on: the desktop's own, less its panels, where
// the display says; else the whole monitor.
PopupSize workArea()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return {};
    GListModel* monitors = gdk_display_get_monitors(display);
    if (g_list_model_get_n_items(monitors) == 0)
        return {};
    auto* monitor = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, 0));
    GdkRectangle area{0, 0, 0, 0};
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_MONITOR(monitor))
        gdk_x11_monitor_get_workarea(monitor, &area);
    else
#endif
        gdk_monitor_get_geometry(monitor, &area);
    g_object_unref(monitor);
    return {area.width, area.height};
}

class PopupWindow {
public:
    PopupWindow(std::unique_ptr<Page> page, int width, int height)
        : m_page(std::move(page))
    {
        auto* webPage = static_cast<WebKitPage*>(m_page.get());
        auto size = fitPopupSize({width, height}, workArea());
        m_window.set_default_size(size.width, size.height);
        // The origin line sits outside the page's view: nothing the page draws can cover or
        // imitate it, and it follows the page wherever it goes.
        m_origin.add_css_class("vimek-popup-origin");
        m_origin.add_css_class("dim-label");
        m_origin.set_ellipsize(Pango::EllipsizeMode::START);
        m_origin.set_single_line_mode(true);
        m_origin.set_xalign(0);
        m_origin.set_margin(6);
        m_origin.set_margin_start(10);
        m_origin.set_margin_end(10);
        m_box.append(m_origin);
        auto* view = Glib::wrap(webPage->widget());
        view->set_vexpand(true);
        m_box.append(*view);
        m_window.set_child(m_box);
        showOrigin();
        m_page->urlChanged.connect([this] { showOrigin(); });
        m_page->closeRequested.connect([this] { closeLater(); });
        // Ctrl+W closes the popup as it closes a tab: the popup is a window of its own, out
        // of the reach of the browser window's keys. A page that takes the key keeps it.
        auto keys = Gtk::ShortcutController::create();
        keys->add_shortcut(Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_w, Gdk::ModifierType::CONTROL_MASK),
            Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
                closeLater();
                return true;
            })));
        m_window.add_controller(keys);
        m_window.signal_close_request().connect(
            [this] {
                closeLater();
                return true;
            },
            false);
        m_window.present();
    }

    const Gtk::Window& window() const { return m_window; }

private:
    // The page or the window is still inside its own signal: the popup goes on the next turn.
    void closeLater();
    void showOrigin()
    {
        // A new window's first document, before the page has loaded, is an empty one.
        auto url = m_page->url();
        auto origin = shownOrigin(url.empty() ? "about:blank" : url);
        m_origin.set_text(origin);
        m_window.set_title(origin);
    }

    std::unique_ptr<Page> m_page;
    Gtk::Window m_window;
    Gtk::Box m_box{Gtk::Orientation::VERTICAL};
    Gtk::Label m_origin;
};

std::vector<std::unique_ptr<PopupWindow>>& openPopups()
{
    static std::vector<std::unique_ptr<PopupWindow>> popups;
    return popups;
}

void PopupWindow::closeLater()
{
    Glib::signal_idle().connect_once([this] {
        auto& popups = openPopups();
        auto it = std::find_if(popups.begin(), popups.end(), [this](const auto& p) { return p.get() == this; });
        if (it == popups.end())
            return;
        auto closing = std::move(*it);
        popups.erase(it);
        closing->m_page.reset();
        // The window goes with `closing`.
    });
}

} // namespace

void openPopupWindow(std::unique_ptr<Page> page, int width, int height)
{
    if (!dynamic_cast<WebKitPage*>(page.get()))
        return;
    openPopups().push_back(std::make_unique<PopupWindow>(std::move(page), width, height));
}

std::size_t openPopupCount()
{
    return openPopups().size();
}

} // namespace vimek
