#pragma once

#include "window/gtk/WebHost.h"
#include "window/gtk/WindowContext.h"

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>
#include <vector>

namespace vimek {
class Browser;
class FaviconView;
class Tab;
}

namespace vimek::gtk {

// One page in a small window of its own, outside the browser window's tabs, so a link
// handed over by another application can be read without disturbing the spaces. "Open in
// Vimek" (Ctrl+Return) moves the live page into the browser window as a tab; closing the
// window throws the page away. GTK can neither keep the window above others nor place it,
// so it opens transient for the browser window, where the desktop puts it.
class MiniWindow final : public Gtk::Window {
public:
    // Makes, shows and lists a mini window for `url`, its page made through `browser`.
    static MiniWindow& open(const std::string& url, Browser& browser, Gtk::Window* parent, const WindowContext& context);
    // Every open mini window, oldest first.
    static const std::vector<std::unique_ptr<MiniWindow>>& all();
    // Lets every mini window and its page go (the application is shutting down).
    static void closeAll();

    MiniWindow(const std::string& url, Browser& browser, Gtk::Window* parent, const WindowContext& context);
    ~MiniWindow() override;

    // "Open in Vimek": nothing when the browser window is gone or the page is not made yet.
    void openInBrowser();
    Tab* tab() const { return m_tab.get(); }

    static constexpr int width = 760;
    static constexpr int height = 620;

private:
    void updateHeader();
    // Leaves the list once GTK is done with the window's closing.
    void forget();

    std::weak_ptr<Browser> m_browser;
    WindowContext m_context;
    std::unique_ptr<Tab> m_tab;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL};
    Gtk::Box m_bar{Gtk::Orientation::HORIZONTAL, 8};
    std::unique_ptr<FaviconView> m_icon;
    Gtk::Label m_site;
    Gtk::Button m_keep;
    WebHost m_host;
    sigc::connection m_tabChanged;
};

} // namespace vimek::gtk
