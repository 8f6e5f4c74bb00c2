#include "window/gtk/BrowserWindow.h"

#include "model/Browser.h"
#include "ui/gtk/Theme.h"
#include "model/Overlay.h"
#include "window/WindowFrame.h"
#include "window/gtk/WindowStyles.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <gdkmm/surface.h>
#include <gtkmm/settings.h>

namespace vimek::gtk {

namespace {

// The size of the screen the window is on, or of the display's first screen before the
// window has one; none when the display says nothing.
std::optional<Gdk::Rectangle> screenOf(Gtk::Window& window)
{
    auto display = Gdk::Display::get_default();
    if (!display)
        return std::nullopt;
    Glib::RefPtr<Gdk::Monitor> monitor;
    if (auto surface = window.get_surface())
        monitor = display->get_monitor_at_surface(surface);
    if (!monitor) {
        auto monitors = display->get_monitors();
        if (monitors && monitors->get_n_items() > 0)
            monitor = std::dynamic_pointer_cast<Gdk::Monitor>(monitors->get_object(0));
    }
    if (!monitor)
        return std::nullopt;
    Gdk::Rectangle area;
    monitor->get_geometry(area);
    if (area.get_width() <= 0 || area.get_height() <= 0)
        return std::nullopt;
    return area;
}

WindowFrame onScreen(const WindowFrame& frame, Gtk::Window& window)
{
    auto screen = screenOf(window);
    return screen ? frame.within(screen->get_width(), screen->get_height()) : frame;
}

} // namespace

BrowserWindow::BrowserWindow(std::shared_ptr<Browser> browser, WindowContext context, Frame frame)
    : m_browser(std::move(browser))
    , m_context(std::move(context))
    , m_frame(frame)
    , m_root(*m_browser, m_context)
{
    installWindowStyles();
    add_css_class("vimek-window");
    set_title(m_browser->isPrivate() ? "Private" : "Vimek");
    set_default_size(WindowFrame::defaultWidth, WindowFrame::defaultHeight);
    set_size_request(WindowFrame::minimumWidth, WindowFrame::minimumHeight);
    if (m_frame == Frame::Remembered)
        if (auto saved = WindowFrame::load(m_browser->settings())) {
            // A size saved larger than the screen (by an older run, or by hand) opens within it.
            auto fitted = onScreen(*saved, *this);
            set_default_size(fitted.width, fitted.height);
            if (saved->maximized)
                maximize();
        }
    set_show_menubar(false);
    m_noTitlebar.set_visible(false);
    set_titlebar(m_noTitlebar);
    set_child(m_root);

    applyScheme();
    m_themeChanged = m_browser->settings().changed("theme").connect([this] { applyScheme(); });
    showPageRadius(m_browser->settings().doubleValue("pageRadius", 10));
    m_radiusChanged = m_browser->settings().changed("pageRadius").connect(
        [this] { showPageRadius(m_browser->settings().doubleValue("pageRadius", 10)); });

    m_closeRequested = m_browser->closeRequested().connect([this] { close(); });
    signal_close_request().connect(
        [this] {
            if (!m_closing) {
                m_closing = true;
                saveFrame();
                Browser::windowClosing(*m_browser);
                m_closed.emit();
            }
            return false;
        },
        false);
}

BrowserWindow::~BrowserWindow()
{
    m_closeRequested.disconnect();
    m_themeChanged.disconnect();
    m_radiusChanged.disconnect();
}

void BrowserWindow::saveFrame()
{
    if (m_frame != Frame::Remembered)
        return;
    WindowFrame frame;
    // The size to come back to is the one before maximizing, which GTK keeps as the
    // default size while the window is maximized.
    get_default_size(frame.width, frame.height);
    if (frame.width <= 0 || frame.height <= 0) {
        frame.width = get_width();
        frame.height = get_height();
    }
    frame.maximized = is_maximized();
    if (frame.width > 0 && frame.height > 0)
        onScreen(frame, *this).save(m_browser->settings());
}

namespace {

// The theme setting is the whole application's appearance, as the desktop's own dark-style
// preference is: every window and panel follows it. "system" gives back what the desktop
// asked for when the browser started.
void applyAppearance(const std::string& theme)
{
    auto settings = Gtk::Settings::get_default();
    if (!settings)
        return;
    static const bool desktopPrefersDark = settings->property_gtk_application_prefer_dark_theme().get_value();
    bool dark = theme == "dark" ? true : theme == "light" ? false : desktopPrefersDark;
    if (settings->property_gtk_application_prefer_dark_theme().get_value() != dark)
        settings->property_gtk_application_prefer_dark_theme() = dark;
}

} // namespace

void BrowserWindow::applyScheme()
{
    // A private window is always dark; others follow the theme setting or the desktop.
    std::string theme = m_browser->settings().stringValue("theme", "system");
    applyAppearance(theme);
    SchemeChoice choice = SchemeChoice::Desktop;
    // The private window's own named colours sit under this class (ui/NamedColors.h).
    if (m_browser->isPrivate())
        add_css_class("vimek-private");
    if (m_browser->isPrivate() || theme == "dark")
        choice = SchemeChoice::Dark;
    else if (theme == "light")
        choice = SchemeChoice::Light;
    themed(*this, choice);
    m_root.updateTint();
}

} // namespace vimek::gtk
