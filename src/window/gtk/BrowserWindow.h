#pragma once

#include "window/gtk/AddressPill.h"
#include "window/gtk/NavButtons.h"
#include "window/gtk/RootView.h"

#include <gtkmm/applicationwindow.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/menubutton.h>

#include <memory>

namespace vimek::gtk {

// One browser window: the header bar with the navigation buttons, the address pill and
// the main menu, and the root view below. It keeps its window model alive; closing the
// window runs the model's close order.
class BrowserWindow : public Gtk::ApplicationWindow {
public:
    BrowserWindow(std::shared_ptr<Browser> browser, WindowContext context);
    ~BrowserWindow() override;

    Browser& browser() { return *m_browser; }
    const std::shared_ptr<Browser>& model() const { return m_browser; }
    RootView& root() { return m_root; }
    AddressPill& pill() { return m_pill; }
    NavButtons& navButtons() { return m_nav; }

    // Called once when the window closes, after the model's close order.
    sigc::signal<void()>& closed() { return m_closed; }

private:
    void applyScheme();

    std::shared_ptr<Browser> m_browser;
    WindowContext m_context;
    Gtk::HeaderBar m_header;
    NavButtons m_nav;
    AddressPill m_pill;
    Gtk::MenuButton m_menu;
    RootView m_root;
    sigc::signal<void()> m_closed;
    sigc::connection m_closeRequested;
    sigc::connection m_themeChanged;
    bool m_closing = false;
};

} // namespace vimek::gtk
