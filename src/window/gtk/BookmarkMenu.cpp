/*
 * Shows bookmarks in a popover as a stack of levels: opening the menu replaces the stack,
 * activating a folder row pushes a level and Back pops one, and fill() then shows the level on
 * top. fill() sets m_nodes and m_first and gives the list one id per entry; bindRow() and
 * activate() turn a row's position into a node through those two. m_nodes points into the store
 * itself, so storeChanged() has to run after a change while the menu is open.
 */
#include "window/gtk/BookmarkMenu.h"

#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/TooltipText.h"
#include "window/BookmarkMenus.h"

#include <gtkmm/image.h>
#include <gtkmm/listitem.h>
#include <gtkmm/noselection.h>
#include <gtkmm/stringobject.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

// A row of the menu: the node's symbol and title, and a chevron on a folder.
class MenuRow : public Gtk::Box {
public:
    MenuRow()
        : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8)
    {
        add_css_class("vimek-bookmark-menu-row");
        set_margin_start(6);
        set_margin_end(6);
        set_margin_top(3);
        set_margin_bottom(3);
        m_title.set_xalign(0);
        m_title.set_hexpand(true);
        m_title.set_ellipsize(Pango::EllipsizeMode::END);
        m_title.set_single_line_mode(true);
        m_title.set_max_width_chars(40);
        m_title.set_width_chars(14);
        hideFromAccessibility(m_icon);
        hideFromAccessibility(m_chevron);
        m_icon.set_pixel_size(12);
        m_chevron.set_pixel_size(10);
        m_chevron.add_css_class("dim-label");
        append(m_icon);
        append(m_title);
        append(m_chevron);
    }

    // The list view reuses rows, so each call sets every part anew: a link shown in a row that
    // last held a folder must lose the chevron, and a node without a URL passes an empty tooltip
    // text.
    void show(const Bookmark& node)
    {
        m_title.set_text(node.title);
        bool folder = node.isFolder();
        m_icon.set_from_icon_name(iconNameForSymbol(folder ? "folder" : "bookmark"));
        m_chevron.set_from_icon_name(iconNameForSymbol("chevron.right"));
        m_chevron.set_visible(folder);
        setTooltip(*this, node.url.value_or(""));
    }

private:
    Gtk::Image m_icon;
    Gtk::Label m_title;
    Gtk::Image m_chevron;
};

} // namespace

BookmarkMenu::BookmarkMenu(Browser& browser, Bookmarks& bookmarks)
    : m_browser(browser)
    , m_bookmarks(bookmarks)
    , m_ids(Gtk::StringList::create({}))
    , m_factory(Gtk::SignalListItemFactory::create())
{
    add_css_class("vimek-bookmark-menu");
    set_has_arrow(false);
    m_back.set_has_frame(false);
    m_back.set_icon_name(iconNameForSymbol("chevron.backward"));
    m_back.set_halign(Gtk::Align::START);
    m_back.set_tooltip_text("Back");
    setAccessibleLabel(m_back, "Back");
    m_back.signal_clicked().connect([this] {
        if (m_levels.size() > 1)
            m_levels.pop_back();
        fill();
        // Focus moves to the list because fill() hides Back once the first level shows.
        m_list.grab_focus();
    });
    m_box.append(m_back);

    m_factory->signal_setup().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        item->set_child(*Gtk::make_managed<MenuRow>());
    });
    m_factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { bindRow(item); });
    m_list.set_factory(m_factory);
    m_list.set_model(Gtk::NoSelection::create(m_ids));
    m_list.set_single_click_activate(true);
    m_list.add_css_class("vimek-bookmark-menu-list");
    setAccessibleLabel(m_list, "Bookmarks");
    m_list.signal_activate().connect([this](guint position) { activate(position); });
    m_scroller.set_child(m_list);
    m_scroller.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    m_scroller.set_propagate_natural_height(true);
    m_scroller.set_propagate_natural_width(true);
    m_scroller.set_max_content_height(460);
    m_scroller.set_min_content_width(220);
    m_scroller.set_max_content_width(420);
    m_box.append(m_scroller);
    m_empty.add_css_class("dim-label");
    m_empty.set_margin_top(6);
    m_empty.set_margin_bottom(6);
    m_box.append(m_empty);
    m_openAll.set_has_frame(false);
    if (auto* text = dynamic_cast<Gtk::Label*>(m_openAll.get_child()))
        text->set_xalign(0);
    m_openAll.signal_clicked().connect([this] {
        // The overflow level names no folder, so there is nothing to look up.
        if (m_levels.empty() || !m_levels.back().folder)
            return;
        // The folder is looked up again: the store may have changed since the menu opened.
        if (const Bookmark* folder = findBookmark(m_bookmarks.items(), *m_levels.back().folder)) {
            // Copied, so that the list does not hang on a reference into the store while the tabs
            // open.
            std::vector<Bookmark> items = folderItems(*folder);
            popdown();
            openAllInTabs(m_browser, items);
        }
    });
    m_box.append(m_openAll);
    set_child(m_box);
}

BookmarkMenu::~BookmarkMenu() = default;

// Null means the id is gone from the store or now names a link. An empty folder still gives a
// pointer, to an empty list.
const std::vector<Bookmark>* BookmarkMenu::levelNodes(const Level& level) const
{
    if (!level.folder)
        return &m_bookmarks.items();
    const Bookmark* folder = findBookmark(m_bookmarks.items(), *level.folder);
    return folder && folder->isFolder() ? &folderItems(*folder) : nullptr;
}

void BookmarkMenu::openFolder(Gtk::Widget& anchor, const Uuid& folder)
{
    // A fresh one-level stack drops any sub-folder left from the last use, so Back starts hidden.
    m_levels = {Level{folder, 0}};
    popupAt(anchor);
}

void BookmarkMenu::openOverflow(Gtk::Widget& anchor, std::size_t first)
{
    m_levels = {Level{std::nullopt, first}};
    popupAt(anchor);
}

void BookmarkMenu::popupAt(Gtk::Widget& anchor)
{
    // Filled before it is shown, so a folder that no longer exists opens nothing.
    fill();
    if (!m_nodes)
        return;
    // A popover points at a rectangle in its parent's coordinates, so the anchor's corner is
    // translated first.
    Widget* parent = get_parent();
    double x = 0, y = 0;
    if (parent && anchor.translate_coordinates(*parent, 0, 0, x, y))
        set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), anchor.get_width(), anchor.get_height()));
    popup();
    // The keyboard starts on the first entry, as in any menu.
    m_list.grab_focus();
}

void BookmarkMenu::storeChanged()
{
    // A hidden menu needs no refresh: popupAt() fills it before it shows again.
    if (!get_visible())
        return;
    fill();
    if (!m_nodes)
        popdown();
}

void BookmarkMenu::fill()
{
    // A sub-folder gone with the change leaves the menu on the nearest level still there.
    while (m_levels.size() > 1 && !levelNodes(m_levels.back()))
        m_levels.pop_back();
    m_nodes = m_levels.empty() ? nullptr : levelNodes(m_levels.back());
    std::size_t count = 0;
    bool anyLink = false;
    if (m_nodes) {
        // The store can shrink below the overflow's start: with first at 12 and 9 items left,
        // m_first becomes 9 and count 0, so the empty label shows. Without the limit the unsigned
        // subtraction would wrap to a huge count.
        m_first = std::min(m_levels.back().first, m_nodes->size());
        count = m_nodes->size() - m_first;
        anyLink = m_levels.back().folder && folderMenu(*m_nodes).openAll;
    }
    // The rows hold no copy of the nodes: a row reads its node by position when it is
    // bound, so filling the menu costs one short string for each entry.
    std::vector<Glib::ustring> ids;
    ids.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        ids.push_back((*m_nodes)[m_first + i].id.string());
    // m_nodes and m_first must be set by now, as replacing the ids can make the list bind rows at
    // once.
    m_ids->splice(0, m_ids->get_n_items(), ids);
    m_back.set_visible(m_levels.size() > 1);
    m_scroller.set_visible(count > 0);
    m_empty.set_visible(count == 0);
    m_openAll.set_visible(anyLink);
}

void BookmarkMenu::bindRow(const Glib::RefPtr<Gtk::ListItem>& item)
{
    auto* row = dynamic_cast<MenuRow*>(item->get_child());
    // Positions count from the first listed node: in an overflow menu that starts at 12, position
    // 3 is node 15.
    std::size_t at = m_first + item->get_position();
    if (!row || !m_nodes || at >= m_nodes->size())
        return;
    const Bookmark& node = (*m_nodes)[at];
    row->show(node);
    // The list's own item is what the keyboard and screen readers land on.
    if (Gtk::Widget* holder = row->get_parent())
        setAccessibleLabel(*holder, node.title);
}

void BookmarkMenu::activate(guint position)
{
    std::size_t at = m_first + position;
    if (!m_nodes || at >= m_nodes->size())
        return;
    const Bookmark& node = (*m_nodes)[at];
    if (node.isFolder()) {
        // The level takes its own copy of the id; node is not used after fill(), which sets
        // m_nodes to the sub-folder's list.
        m_levels.push_back(Level{node.id, 0});
        fill();
        m_list.grab_focus();
        return;
    }
    // The copy keeps the bookmark usable should closing the menu or opening the page change the
    // store.
    Bookmark copy = node;
    popdown();
    openBookmark(m_browser, copy, NewTab::No);
}

} // namespace vimek::gtk
