#pragma once

#include "platform/TimeSource.h"
#include "sidebar/ColumnMotion.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/FaviconView.h"
#include "sidebar/gtk/TabMenuPopover.h"
#include "ui/gtk/FrameAnimator.h"
#include "ui/gtk/TabAdornments.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/overlay.h>
#include <gtkmm/label.h>
#include <gtkmm/picture.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/popover.h>

#include <giomm/simpleactiongroup.h>

#include <memory>
#include <optional>

namespace vimek {

class Browser;
class Tab;
class PageImage;

// One tab's row in the column: icon, title (or the rename field), state accessories and a
// close button. It selects its tab on click, renames on double-click, shows a preview card
// after the pointer rests on it, carries the tab menu, drags its tab and takes dropped
// ones. It follows its own tab's changes by itself; the list calls syncWithWindow() when the
// window changed, and the row redraws only if what it shows of the window (the current
// tab, the rename mark, the split) is different. It lives inside an item of a list (a
// TabList row, or an item of a TabListView, which shows another tab in it after a scroll:
// bind()), and gives that item the tab's name, state and actions, so screen readers read
// the item as a tab that can be selected.
class TabRow final : public Gtk::Box {
public:
    // Who watches the pointer: the row itself, with its own controllers, or the list
    // holding it, which finds the row under the pointer (TabRowPointer) and tells it.
    enum class Pointer { Own, FromList };
    TabRow(Browser& browser, Tab& tab, Folded folded, Pointer pointer = Pointer::Own);
    ~TabRow() override;

    Tab& tab() const { return *m_tab; }
    // The id of the tab the row shows, safe to read after that tab is gone.
    const Uuid& tabID() const { return m_tabID; }
    // Shows another tab in this row, as a recycled row of a long list does.
    void bind(Tab& tab);
    void update();
    // Redraws the row if the window's state it shows changed since it last drew.
    void syncWithWindow();
    // The list's item that holds the row (a list box row or a list view item), or null.
    Gtk::Widget* item() const { return const_cast<TabRow*>(this)->get_parent(); }
    // Gives the holding item the tab's name, state and actions; the lists call it when
    // they put the row into an item.
    void publish();
    // How often this row redrew its content (the benchmark counts rows touched).
    int updateCount() const { return m_updates; }

    // For tests: the rename field (made when the first rename starts) and the row's parts.
    Gtk::Entry& renameField() { return *m_entry; }
    Gtk::Label& titleLabel() { return *Glib::wrap(m_title); }
    Gtk::Button& closeButton() { return controls().close; }
    bool isRenaming() const;
    void setHover(bool hover);
    bool hovered() const { return m_hover; }
    void click(int pressCount);
    // What the pointer does to the row: any button pressed on it, the pointer coming onto it
    // and leaving it, and a right click at a point of it.
    void pointerPressed();
    // `afterPress`: the pointer is still where it pressed this row's tab, which the list
    // has since given this row.
    void pointerEntered(bool afterPress = false);
    void pointerLeft() { setHover(false); }
    // Ends the hover of a row its list lets go of, reading nothing of its tab, which may be
    // gone.
    void dropHover();
    void openMenuAt(double x, double y) { m_menu.popupAt(x, y); }
    // The row `widget` is part of, looking no further up than `list`; null if none.
    static TabRow* containing(GtkWidget* widget, GtkWidget* list);
    bool previewOpen() const { return m_preview && m_preview->get_visible(); }
    // The preview card; null until first shown.
    Gtk::Popover* previewCard() const { return m_preview.get(); }

    // Where the row's content shows now within `page` (its ancestor), if it is on screen.
    std::optional<double> shownAt(Gtk::Widget& page);
    // The row's tab is about to move within `page` (the tabs were reordered, pinned or
    // unpinned), and its row stood at `y`, in this row or another: the row slides from
    // there to its new place once it is laid out.
    void slideFrom(Gtk::Widget& page, double y, ColumnChange change);
    // How far the row's content still stands from its place (0 at rest), and how far the
    // selected surface has come in (0 to 1).
    double slideOffset() const { return m_slide.value(); }
    double selectionShown() const { return m_selection.value(); }

    static constexpr double previewDelay = 0.65;
    static constexpr int previewWidth = 300;

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    static GQuark rowKey();
    // Gives the row its own controllers for clicks, hovering, dragging and drops.
    void watchPointer();
    void commitRename();
    void makeRenameField();
    void openPreview();
    void startSlide();

    // What the row shows of the window, to tell whether a window change concerns it.
    struct WindowMarks {
        bool active = false;
        bool renaming = false;
        bool inSplit = false;
        bool asleep = false;
        bool pinned = false;
        bool away = false;
        bool operator==(const WindowMarks&) const = default;
    };
    WindowMarks windowMarks() const;

    Browser& m_browser;
    Tab* m_tab;
    Uuid m_tabID;
    Folded m_folded;
    WindowMarks m_marks;
    // The row has not drawn its current tab yet: its selected surface starts where it stands.
    bool m_fresh = true;
    GActionGroup* m_actions = nullptr;
    bool m_hover = false;
    // Pressed since the pointer came onto the row; the card waits for it to leave.
    bool m_pressedSinceEnter = false;
    bool m_renameShown = false;
    int m_updates = 0;

    // The row's content, the icon's overlay and the title are the toolkit's own widgets, with
    // no wrapper of the bindings: a column makes dozens of rows for its first frame, and a
    // wrapper adds to the making of each and to every measure and draw of it. The row holds
    // the title, which a folded row does not show.
    GtkWidget* m_content = nullptr;
    FaviconView m_favicon;
    GtkWidget* m_faviconOverlay = nullptr;
    std::unique_ptr<gtk::TabAdornment> m_badge;
    GtkLabel* m_title = nullptr;
    // The title as the row last showed it, which the holding item is named after.
    std::string m_shownTitle;
    // The rename field and the preview card are made when first needed: most rows of a
    // long column never show either, and both cost more to make than the rest of a row.
    std::unique_ptr<Gtk::Entry> m_entry;
    // The marks and buttons at the row's end show only on the current or hovered row, or
    // while the tab is in a split, plays sound or films: they are made when one of them
    // first shows, so a column's first frame makes, styles and lays out only the icon and
    // the title of most rows.
    struct Controls {
        Gtk::Image split;
        Gtk::Label capture;
        Gtk::Button mute;
        Gtk::Button back;
        Gtk::Button close;
    };
    Controls& controls();
    bool wantsControls() const;
    void syncControls();
    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<Gtk::Popover> m_preview;
    Glib::RefPtr<Gtk::EventControllerMotion> m_motion;
    Gtk::Label* m_previewTitle = nullptr;
    Gtk::Label* m_previewHost = nullptr;
    Gtk::Picture* m_previewPicture = nullptr;
    // The tab picture the card shows a scaled copy of.
    std::shared_ptr<PageImage> m_previewSource;
    Timer m_peek;
    TabMenuPopover m_menu;
    bool m_selected = false;
    gtk::FrameAnimator m_selection{*this, 0, [this] { queue_draw(); }};
    gtk::FrameAnimator m_slide{*this, 0, [this] { queue_draw(); }};
    // Where the row stood in its page before a move, until it next draws.
    Gtk::Widget* m_slidePage = nullptr;
    std::optional<double> m_slideFrom;
    ColumnChange m_slideChange = ColumnChange::TabOrder;
    sigc::connection m_tabChanged;
};

} // namespace vimek
