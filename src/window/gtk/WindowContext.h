#pragma once

#include "model/InternalPage.h"
#include "window/SitePanelModel.h"

#include <giomm/menumodel.h>
#include <gtkmm/widget.h>

#include <functional>

namespace vimek {
class Browser;
class Page;
}

namespace vimek::gtk {

// What a window's views need from the application around them.
struct WindowContext {
    // The widget that draws a page: the engine adapter knows its own pages. Null when the
    // page has no widget.
    std::function<Gtk::Widget*(Page&)> pageWidget;
    // The main menu, shown from the header bar.
    Glib::RefPtr<Gio::MenuModel> menu;
    // The assistant panel of the window, shown right of the page while the window's aiOpen
    // is on. Empty: the window has none.
    std::function<Gtk::Widget*(Browser&)> sidePanel;
    // What the site panel shows of the site tools.
    SiteTools siteTools;
    // The browser's own page (the settings, the welcome tour) that the window shows in
    // place of its web content, as a managed widget. Empty, or null for a page: the web
    // content stays.
    std::function<Gtk::Widget*(Browser&, const InternalPage&)> internalPage;
};

} // namespace vimek::gtk
