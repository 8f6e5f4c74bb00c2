#pragma once

#include "window/SitePanelModel.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>

#include <sigc++/connection.h>

#include <string>
#include <vector>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// "Settings for this site": the popover of the address pill while the window's sitePanel is
// on. Its switches are read from the settings each time it opens; its tracker and boost
// rows follow the report while it is open.
class SitePanel : public Gtk::Popover {
public:
    SitePanel(Browser& browser, SiteTools tools);
    ~SitePanel() override;

    // Opens or closes the popover as the window's flag says.
    void follow();

private:
    void build();
    // Bounds the body's height to the room between the address pill and the screen's edge.
    void fitToScreen();
    void updateExtras();
    Gtk::Widget* permissionsGroup(const std::string& host);

    Browser& m_browser;
    SiteTools m_tools;
    Gtk::ScrolledWindow m_scroller;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL, 12};
    std::string m_host;
    Gtk::Label* m_trackerText = nullptr;
    Gtk::Label* m_weekText = nullptr;
    Gtk::Widget* m_shield = nullptr;
    sigc::connection m_reportWatch;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
