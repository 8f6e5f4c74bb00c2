#pragma once

#include "platform/Uuid.h"
#include "ui/gtk/SheetKeyboard.h"
#include "window/gtk/WebHost.h"

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <memory>
#include <optional>

namespace vimek {
class Browser;
class FaviconView;
class Tab;
}

namespace vimek::gtk {

// A glance at a link: the window dimmed, and over it a card with the peeked page, its
// site, "Open as Tab" (Ctrl+Return) and close (Escape). A click on the dimmed backdrop
// throws the peek away; a click on the card does not. While it is up the card holds the
// keyboard: Tab goes round its buttons and the peeked page, and closing gives the keyboard
// back to where it was, or to the kept page.
class PeekView final : public Gtk::Box {
public:
    PeekView(Browser& browser, const WindowContext& context);
    ~PeekView() override;
    // Shows, hides and fills the view as the window's state says. Its owner calls it
    // once the view is in the window; later changes call it by themselves.
    void update();

    Gtk::Button& keepButton() { return m_keep; }
    Gtk::Button& closeButton() { return m_close; }
    WebHost& host() { return m_host; }
    Tab* shownTab() const { return m_tab; }

private:
    Browser& m_browser;
    Gtk::Box m_card{Gtk::Orientation::VERTICAL};
    Gtk::Box m_header{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Box m_iconSlot;
    std::unique_ptr<FaviconView> m_icon;
    Gtk::Label m_site;
    Gtk::Button m_keep;
    Gtk::Button m_close;
    WebHost m_host;
    Tab* m_tab = nullptr;
    std::optional<Uuid> m_tabID;
    SheetKeyboard m_keyboard{*this, m_card};
    sigc::connection m_browserChanged;
    sigc::connection m_tabChanged;
};

} // namespace vimek::gtk
