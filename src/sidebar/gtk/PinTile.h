#pragma once

#include "sidebar/gtk/FaviconView.h"
#include "sidebar/gtk/TabMenuPopover.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

namespace vimek {

class Browser;
class Tab;

// The tile of a favorite or pinned tab: its icon on a rounded card with a badge for sound
// or for a pin that left its page. A click selects the tab; a click on the selected tile of
// a wandered pin takes it home.
class PinTile final : public Gtk::Box {
public:
    PinTile(Browser& browser, Tab& tab, int height);

    Tab& tab() const { return m_tab; }
    void update();
    void click();

private:
    Browser& m_browser;
    Tab& m_tab;
    Gtk::Overlay m_overlay;
    FaviconView m_favicon;
    Gtk::Label m_badge;
    TabMenuPopover m_menu;
    sigc::connection m_tabChanged;
};

} // namespace vimek
