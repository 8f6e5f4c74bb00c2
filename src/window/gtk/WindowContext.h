#pragma once

#include "model/InternalPage.h"
#include "window/SitePanelModel.h"
#include "window/gtk/StartView.h"

#include <giomm/menumodel.h>
#include <gtkmm/widget.h>

#include <functional>

namespace vimek {
class Bookmarks;
class Browser;
class History;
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
    // is on; made when it first shows. `opening` says the user is opening it now, rather
    // than the window opening with it out. Empty: the window has none.
    std::function<Gtk::Widget*(Browser&, bool opening)> sidePanel;
    // What the site panel shows of the site tools.
    SiteTools siteTools;
    // What the start page shows beside the window's own tabs.
    StartPageSources start;
    // The panes of the settings the window's controls open; none: those controls are left out.
    SettingsPanes settingsPanes;
    // "Bookmark This Page" for the address pill's star; empty: the pill has no star.
    std::function<void(Browser&)> bookmarkPage;
    // The stores the start page and the bookmarks bar show; null: the application's own.
    Bookmarks* bookmarks = nullptr;
    History* history = nullptr;
    // The browser's own page (the settings, the welcome tour) that the window shows in
    // place of its web content, as a managed widget. Empty, or null for a page: the web
    // content stays.
    std::function<Gtk::Widget*(Browser&, const InternalPage&)> internalPage;
    // The welcome tour, filling the whole window while its page is the tour (a managed
    // widget); empty: the tour is not shown.
    std::function<Gtk::Widget*(Browser&)> welcomeTour;
};

} // namespace vimek::gtk
