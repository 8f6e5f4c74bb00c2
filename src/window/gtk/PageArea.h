#pragma once

#include "window/gtk/BookmarksBar.h"
#include "window/gtk/PageCard.h"
#include "window/gtk/SplitDropZones.h"
#include "window/gtk/SplitPanes.h"
#include "window/gtk/StartView.h"

#include <gtkmm/box.h>
#include <gtkmm/overlay.h>
#include <gtkmm/stack.h>

namespace vimek::gtk {

// Where pages are shown: two tabs side by side while the window shows a split, else the
// current tab's page card, or the start page when the active space has no current tab;
// above them the bookmarks bar while it is switched on.
// While a tab is dragged from the sidebar, the drop zones that open it beside the current
// tab lie over the page.
class PageArea : public Gtk::Overlay {
public:
    PageArea(Browser& browser, const WindowContext& context);
    ~PageArea() override;

    PageCard& card() { return m_card; }
    SplitPanes& split() { return m_split; }
    SplitDropZones& dropZones() { return m_zones; }
    StartView& startPage() { return m_start; }
    BookmarksBar& bookmarksBar() { return m_bar; }
    bool showsStartPage() const { return m_stack.get_visible_child_name() == "start"; }
    bool showsSplit() const { return m_stack.get_visible_child_name() == "split"; }

private:
    void update();
    void showOnly(Gtk::Widget& shown);

    Browser& m_browser;
    Gtk::Box m_column;
    BookmarksBar m_bar;
    Gtk::Stack m_stack;
    PageCard m_card;
    SplitPanes m_split;
    StartView m_start;
    SplitDropZones m_zones;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
