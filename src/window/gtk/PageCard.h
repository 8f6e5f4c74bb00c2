#pragma once

#include "window/gtk/WebHost.h"

#include <sigc++/connection.h>

#include <gtkmm/drawingarea.h>
#include <gtkmm/overlay.h>

namespace vimek {
class Browser;
class Tab;
}

namespace vimek::gtk {

// One tab's page with rounded corners and a soft shadow, and the loading bar over its top
// edge while the page loads. A click on the card of a tab that is not current selects it
// (the split panes rely on that); the page still gets the click.
class PageCard : public Gtk::Overlay {
public:
    PageCard(Browser& browser, const WindowContext& context);
    ~PageCard() override;

    void show(Tab* tab);
    Tab* tab() const { return m_tab; }
    WebHost& host() { return m_host; }
    bool loadingBarVisible() const { return m_bar.get_visible(); }

private:
    void update();

    Browser& m_browser;
    WebHost m_host;
    Gtk::DrawingArea m_bar;
    Tab* m_tab = nullptr;
    double m_progress = 0;
    sigc::connection m_tabChanged;
};

} // namespace vimek::gtk
