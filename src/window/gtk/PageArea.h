#pragma once

#include "model/InternalPage.h"
#include "window/gtk/BookmarksBar.h"
#include "window/gtk/PageCard.h"
#include "window/gtk/SplitDropZones.h"
#include "window/gtk/SplitPanes.h"
#include "window/gtk/StartView.h"

#include <gtkmm/box.h>
#include <gtkmm/overlay.h>
#include <gtkmm/stack.h>

#include <functional>
#include <memory>
#include <optional>

namespace vimek::gtk {

// Where pages are shown: two tabs side by side while the window shows a split, else the
// current tab's page card, or the start page when the active space has no current tab;
// above them the bookmarks bar while it is switched on.
// While a tab is dragged from the sidebar, the drop zones that open it beside the current
// tab lie over the page. The split and the start page are made the first time they show: a
// window that opens on a page, as most do, never builds their two cards and lists.
class PageArea : public Gtk::Overlay {
public:
    PageArea(Browser& browser, const WindowContext& context);
    ~PageArea() override;

    PageCard& card() { return m_card; }
    SplitPanes& split();
    SplitDropZones& dropZones() { return m_zones; }
    StartView& startPage();
    BookmarksBar& bookmarksBar() { return m_bar; }
    bool showsStartPage() const { return m_stack.get_visible_child_name() == "start"; }
    bool showsSplit() const { return m_stack.get_visible_child_name() == "split"; }
    // The settings or the tour, while the window shows one; null otherwise.
    Gtk::Widget* internalPage() { return m_internal.get_first_child(); }

private:
    void update();
    void showOnly(Gtk::Widget& shown);
    // Builds the window's internal page when its value changed; whether one is shown.
    bool updateInternalPage();

    Browser& m_browser;
    // What the split and the start page are made with, when they first show.
    WindowContext m_context;
    Gtk::Box m_column;
    BookmarksBar m_bar;
    Gtk::Stack m_stack;
    PageCard m_card;
    std::unique_ptr<SplitPanes> m_split;
    std::unique_ptr<StartView> m_start;
    Gtk::Box m_internal;
    std::function<Gtk::Widget*(Browser&, const InternalPage&)> m_makeInternalPage;
    std::optional<InternalPage> m_internalShown;
    SplitDropZones m_zones;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
