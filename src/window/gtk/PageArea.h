#pragma once

#include "window/gtk/PageCard.h"

#include <gtkmm/box.h>
#include <gtkmm/stack.h>

namespace vimek::gtk {

// Where pages are shown: the current tab's page card, or the start page when the active
// space has no current tab.
class PageArea : public Gtk::Stack {
public:
    PageArea(Browser& browser, const WindowContext& context);
    ~PageArea() override;

    PageCard& card() { return m_card; }
    bool showsStartPage() const { return get_visible_child_name() == "start"; }

private:
    void update();

    Browser& m_browser;
    PageCard m_card;
    Gtk::Box m_start;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
