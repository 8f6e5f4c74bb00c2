#pragma once

#include "sitetools/passwords/gtk/FillMenuView.h"
#include "sitetools/passwords/gtk/SavePasswordBar.h"
#include "window/gtk/CompatBar.h"
#include "window/gtk/CrashCard.h"
#include "window/gtk/PageTabOut.h"
#include "window/gtk/WebHost.h"
#include "ui/gtk/TabAdornments.h"

#include <memory>

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

namespace vimek {
class Browser;
class Tab;
}

namespace vimek::gtk {

// One tab's page with rounded corners and a soft shadow, the loading bar over its top
// edge while the page loads, and in its bottom-left corner where a hovered link goes. A click on the card of a tab that is not current selects it
// (the split panes rely on that); the page still gets the click.
class PageCard : public Gtk::Overlay {
public:
    PageCard(Browser& browser, const WindowContext& context);
    ~PageCard() override;

    void show(Tab* tab);
    // Marks the card as the one the user works in: in a split, the pane of the current tab
    // gets a ring in the accent colour. Outside a split no card has one.
    void setFocused(bool on);
    bool focusRingShown() const { return m_ring.get_visible(); }
    Tab* tab() const { return m_tab; }
    WebHost& host() { return m_host; }
    CompatBar& compatBar() { return m_compat; }
    SavePasswordBar& passwordBar() { return m_passwordBar; }
    FillMenuView& fillMenu() { return m_fillMenu; }
    CrashCard& crashCard() { return m_crash; }
    bool loadingBarVisible() const { return m_bar.get_visible(); }
    // The hovered link's address while one is shown, else empty.
    Glib::ustring linkStatus() const { return m_link.get_visible() ? m_link.get_text() : Glib::ustring(); }

private:
    void update();
    void syncCompatBar();
    void syncPasswords();

    Browser& m_browser;
    Gtk::Box m_column{Gtk::Orientation::VERTICAL};
    WebHost m_host;
    PageTabOut m_tabOut{m_host};
    CompatBar m_compat;
    SavePasswordBar m_passwordBar;
    FillMenuView m_fillMenu;
    CrashCard m_crash;
    Gtk::DrawingArea m_bar;
    Gtk::Label m_link;
    Gtk::Box m_ring;
    Tab* m_tab = nullptr;
    std::unique_ptr<TabAdornment> m_adornment;
    double m_progress = 0;
    sigc::connection m_tabChanged;
    sigc::connection m_showLinksChanged;
    sigc::connection m_browserChanged;
    sigc::connection m_passwordsChanged;
};

} // namespace vimek::gtk
