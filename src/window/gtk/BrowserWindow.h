#pragma once

#include "window/gtk/RootView.h"

#include <gtkmm/applicationwindow.h>

#include <memory>

namespace vimek::gtk {

// One browser window: the root view draws all of it, the bar that drags the window
// included. It keeps its window model alive; closing the window runs the model's close
// order. The first ordinary window of a run keeps its size between runs.
class BrowserWindow : public Gtk::ApplicationWindow {
public:
    enum class Frame { Default, Remembered };
    BrowserWindow(std::shared_ptr<Browser> browser, WindowContext context, Frame frame = Frame::Default);
    ~BrowserWindow() override;

    Browser& browser() { return *m_browser; }
    const std::shared_ptr<Browser>& model() const { return m_browser; }
    RootView& root() { return m_root; }
    AddressPill& pill() { return m_root.pill(); }
    NavButtons& navButtons() { return m_root.navButtons(); }

    // Keeps the window's size for the next run (a remembered window only).
    void saveFrame();

    // Called once when the window closes, after the model's close order.
    sigc::signal<void()>& closed() { return m_closed; }

private:
    void applyScheme();

    std::shared_ptr<Browser> m_browser;
    WindowContext m_context;
    Frame m_frame;
    // Stands in the title bar's place, unseen: the root view draws the window's bar itself.
    Gtk::Box m_noTitlebar;
    RootView m_root;
    sigc::signal<void()> m_closed;
    sigc::connection m_closeRequested;
    sigc::connection m_themeChanged;
    sigc::connection m_radiusChanged;
    bool m_closing = false;
};

} // namespace vimek::gtk
