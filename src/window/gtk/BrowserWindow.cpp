#include "window/gtk/BrowserWindow.h"

#include "model/Browser.h"
#include "ui/gtk/Theme.h"
#include "model/Overlay.h"
#include "window/gtk/WindowStyles.h"

namespace vimek::gtk {

BrowserWindow::BrowserWindow(std::shared_ptr<Browser> browser, WindowContext context)
    : m_browser(std::move(browser))
    , m_context(std::move(context))
    , m_nav(*m_browser)
    , m_pill(*m_browser)
    , m_root(*m_browser, m_context)
{
    installWindowStyles();
    add_css_class("vimek-window");
    set_title(m_browser->isPrivate() ? "Private" : "Vimek");
    set_default_size(1320, 860);
    set_size_request(560, 400);
    set_show_menubar(false);

    m_header.pack_start(m_nav);
    m_header.set_title_widget(m_pill);
    m_pill.set_size_request(420, -1);
    m_menu.set_icon_name("open-menu-symbolic");
    m_menu.set_tooltip_text("Menu");
    m_menu.set_has_frame(false);
    if (m_context.menu)
        m_menu.set_menu_model(m_context.menu);
    m_header.pack_end(m_menu);
    set_titlebar(m_header);
    set_child(m_root);

    applyScheme();
    m_themeChanged = m_browser->settings().changed("theme").connect([this] { applyScheme(); });

    m_closeRequested = m_browser->closeRequested().connect([this] { close(); });
    signal_close_request().connect(
        [this] {
            if (!m_closing) {
                m_closing = true;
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
}

void BrowserWindow::applyScheme()
{
    // A private window is always dark; others follow the theme setting or the desktop.
    std::string theme = m_browser->settings().stringValue("theme", "system");
    SchemeChoice choice = SchemeChoice::Desktop;
    if (m_browser->isPrivate() || theme == "dark")
        choice = SchemeChoice::Dark;
    else if (theme == "light")
        choice = SchemeChoice::Light;
    themed(*this, choice);
    m_root.updateTint();
}

} // namespace vimek::gtk
