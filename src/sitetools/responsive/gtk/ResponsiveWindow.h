#pragma once

#include "sitetools/responsive/ResponsiveModel.h"

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/switch.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The one responsive design window of the program: the page at a device's size, the
// device's menu, Rotate, the size, the device user-agent switch (phones and tablets only),
// Reload and "Open this page in a tab". Opening it again loads the new page into it.
class ResponsiveWindow final : public Gtk::Window {
public:
    struct Hooks {
        ResponsiveModel::MakePage makePage;
        // The widget that draws a page.
        std::function<Gtk::Widget*(Page&)> pageWidget;
        // "Open this page in a tab": the window in front, or null.
        std::function<Browser*()> frontBrowser;
        // Brings a browser window to the front.
        std::function<void(Browser&)> present;
    };
    // Shows the current page of `opener` in the window, making the window when there is none.
    static void open(Browser& opener, const Hooks& hooks);
    // The open window, or null.
    static ResponsiveWindow* shown();
    // Closes the window (the application is shutting down).
    static void closeShown();

    explicit ResponsiveWindow(const Hooks& hooks);
    ~ResponsiveWindow() override;

    ResponsiveModel& model() { return m_model; }

private:
    void sync();
    void fit();
    void openInTab();

    Hooks m_hooks;
    ResponsiveModel m_model;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL};
    Gtk::Box m_toolbar{Gtk::Orientation::HORIZONTAL, 10};
    Gtk::DropDown m_presets;
    Gtk::Button m_rotate;
    Gtk::Label m_size;
    Gtk::Box m_uaBox{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Switch m_ua;
    Gtk::Button m_reload;
    Gtk::Button m_openInTab;
    Gtk::ScrolledWindow m_scroller;
    Gtk::Box m_stage{Gtk::Orientation::VERTICAL};
    Gtk::Box m_device;
    Page* m_shownPage = nullptr;
    bool m_syncing = false;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
