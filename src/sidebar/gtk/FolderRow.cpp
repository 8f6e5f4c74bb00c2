/*
 * Builds a folder's header and contents, and turns clicks, menu actions and drops into calls on
 * the browser. The constructor wires the widgets once and ends with update(), which copies a
 * stored folder into them. Toggling and renaming go the other way: they write to the space through
 * updateSpace() and leave the shown name and open state alone until update() is handed the changed
 * folder. Feed entries have a second path, from the store's signal into syncFeedEntries(), which
 * update() also runs.
 */
#include "sidebar/gtk/FolderRow.h"

#include "model/Browser.h"
#include "platform/OutsideText.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/TabDragAndDrop.h"
#include "ui/gtk/TooltipText.h"

#include <giomm/menu.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <sigc++/adaptors/track_obj.h>

#include <numbers>

namespace vimek {

// The folder is copied into m_folder, so the caller's object need not outlive the row, while the
// browser and the feed store are kept by reference and must. When folded, the name, entry and
// chevron are never put into the header, which is why update() and startRename() return early for
// such a row.
FolderRow::FolderRow(Browser& browser, const Uuid& spaceID, const TabFolder& folder, Folded folded, LiveFeeds& feeds)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 1)
    , m_browser(browser)
    , m_feeds(feeds)
    , m_spaceID(spaceID)
    , m_folder(folder)
    , m_folded(folded)
    , m_rows(browser, shownOutsideText(folder.name, 120))
{
    add_css_class("vimek-folder");
    m_header.add_css_class("vimek-folder-header");
    m_header.set_size_request(-1, 30);
    m_icon.set_pixel_size(14);
    m_icon.set_size_request(16, -1);
    m_icon.add_css_class("dim-label");
    m_header.append(m_icon);
    if (folded == Folded::No) {
        m_name.set_xalign(0);
        m_name.set_hexpand(true);
        m_name.set_ellipsize(Pango::EllipsizeMode::END);
        m_name.add_css_class("vimek-folder-name");
        m_header.append(m_name);
        m_entry.set_placeholder_text("Name");
        setAccessibleLabel(m_entry, "Folder name");
        m_entry.set_hexpand(true);
        m_entry.set_visible(false);
        m_entry.signal_activate().connect([this] { commitRename(); });
        m_header.append(m_entry);
        m_chevron.set_from_icon_name(sidebarIconName("chevron.right"));
        m_chevron.set_pixel_size(9);
        m_chevron.add_css_class("dim-label");
        m_header.append(m_chevron);
    } else {
        m_header.set_halign(Gtk::Align::CENTER);
    }
    append(m_header);
    m_open.set_margin_start(folded == Folded::Yes ? 0 : 12);
    m_open.append(m_rows);
    m_open.append(m_entries);
    append(m_open);

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    // The rename entry sits inside this header, so without the m_renaming test a click meant for
    // the text could also fold the folder.
    click->signal_released().connect([this](int, double, double) {
        if (!m_renaming)
            toggle();
    });
    m_header.add_controller(click);

    m_actions = Gio::SimpleActionGroup::create();
    m_actions->add_action("rename", [this] { startRename(); });
    m_actions->add_action("refresh", [this] { refresh(); });
    m_actions->add_action("delete", [this] { m_browser.emptyFolder(m_folder.id); });
    m_header.insert_action_group("folder", m_actions);
    m_menu.set_parent(m_header);
    m_menu.set_has_arrow(false);
    auto right = Gtk::GestureClick::create();
    right->set_button(GDK_BUTTON_SECONDARY);
    // The model is built anew for each opening, so Refresh comes and goes with the folder's feed.
    // The point is in the header's coordinates, which fits because the popover's parent is the
    // header too.
    right->signal_pressed().connect([this](int, double x, double y) {
        m_menu.set_menu_model(menuModel());
        m_menu.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
        m_menu.popup();
    });
    m_header.add_controller(right);

    addTabDropTarget(m_header, browser, [this](const std::string& text) {
        performFolderDrop(m_browser, m_folder.id, text);
    });
    // The store may outlive the row; track_obj ties the slot to this widget, so it is dropped when
    // the row is destroyed.
    m_feedsChanged = feeds.changed().connect(sigc::track_obj([this] { syncFeedEntries(); }, *this));
    // Map fires again when the row is shown after being hidden, so the run-once test lives in
    // fetchOnFirstShow(). A collapsed folder's header is mapped as well, so its feed is asked for
    // before it is opened.
    signal_map().connect([this] { fetchOnFirstShow(); });
    update(folder);
}

Glib::RefPtr<Gio::Menu> FolderRow::menuModel() const
{
    auto menu = Gio::Menu::create();
    menu->append("Rename", "folder.rename");
    if (m_folder.feed)
        menu->append("Refresh", "folder.refresh");
    menu->append("Delete Folder (keeps its tabs)", "folder.delete");
    return menu;
}

void FolderRow::refresh() { m_browser.fetchFolderFeed(m_folder, m_feeds); }

void FolderRow::fetchOnFirstShow()
{
    // A live folder loads its feed when it is first shown in this run, unless the shared
    // store already holds its entries (fetched in this or another window); Refresh loads
    // it again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_folder.feed && !m_feeds.itemsFor(m_folder.id))
        refresh();
}

std::vector<Gtk::Button*> FolderRow::feedEntries() const
{
    std::vector<Gtk::Button*> shown;
    // The cast to Button holds because syncFeedEntries() puts nothing but buttons into m_entries.
    for (auto* w = m_entries.get_first_child(); w; w = w->get_next_sibling())
        shown.push_back(static_cast<Gtk::Button*>(const_cast<Gtk::Widget*>(w)));
    return shown;
}

void FolderRow::syncFeedEntries()
{
    const std::vector<FeedItem>* items = m_feeds.itemsFor(m_folder.id);
    // No stored entries (null) and an empty feed both become an empty list, so either one clears
    // the rows.
    std::vector<FeedItem> wanted = items ? *items : std::vector<FeedItem>{};
    // The signal is not narrowed to this folder, and update() comes here too, so an unchanged list
    // has to stop here or its buttons would be torn down and made again under the pointer or the
    // focus.
    if (wanted == m_shownItems)
        return;
    m_shownItems = wanted;
    // A feed holds at most a few entries, so they are made again when it changes.
    while (auto* child = m_entries.get_first_child())
        m_entries.remove(*child);
    for (const FeedItem& item : m_shownItems) {
        auto* button = Gtk::make_managed<Gtk::Button>();
        button->add_css_class("flat");
        button->add_css_class("vimek-feed-entry");
        button->set_size_request(-1, 28);
        auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
        auto* dot = Gtk::make_managed<Gtk::DrawingArea>();
        dot->set_content_width(16);
        dot->set_content_height(5);
        dot->add_css_class("vimek-feed-dot");
        dot->set_draw_func([dot](const Cairo::RefPtr<Cairo::Context>& cr, int w, int h) {
            auto ink = dot->get_style_context()->get_color();
            cr->arc(w / 2.0, h / 2.0, 2.5, 0, 2 * std::numbers::pi);
            // At its natural 16 by 5 size the area gets a circle of radius 2.5 centred on (8,
            // 2.5), in the text colour at 0.5 * 0.6 = 0.3 opacity.
            cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), 0.5 * 0.6);
            cr->fill();
        });
        label->append(*dot);
        if (m_folded == Folded::No) {
            auto* title = Gtk::make_managed<Gtk::Label>(item.title);
            title->set_xalign(0);
            title->set_hexpand(true);
            title->set_ellipsize(Pango::EllipsizeMode::END);
            title->set_single_line_mode(true);
            title->add_css_class("vimek-feed-title");
            label->append(*title);
            label->set_margin_start(10);
        } else {
            label->set_halign(Gtk::Align::CENTER);
        }
        button->set_child(*label);
        setTooltip(*button, item.link);
        // The handler keeps its own copy of the link, since item refers into m_shownItems, which
        // the next sync replaces.
        std::string link = item.link;
        button->signal_clicked().connect([this, link] { m_browser.openURL(link, NewTab::Yes); });
        m_entries.append(*button);
    }
}

// The popover was attached with set_parent(), not appended to a box, so it has to be detached by
// hand while the header still exists.
FolderRow::~FolderRow() { m_menu.unparent(); }

void FolderRow::update(const TabFolder& folder)
{
    m_folder = folder;
    bool open = !folder.collapsed;
    // A feed outranks the open state: a live folder keeps one icon open or closed, and a plain one
    // switches between the two folder symbols.
    m_icon.set_from_icon_name(sidebarIconName(folder.feed ? "dot.radiowaves.up.forward" : open ? "folder.fill" : "folder"));
    m_open.set_visible(open);
    syncFeedEntries();
    if (m_folded == Folded::Yes)
        return;
    // A folder's name may come from another browser's file or an agent: it is shown cleaned.
    auto shownName = shownOutsideText(folder.name, 120);
    // The comparison uses the cleaned name, which is what the label holds. The entry is left
    // alone, so an update arriving during a rename does not overwrite what is being typed.
    if (m_name.get_text().raw() != shownName) {
        m_name.set_text(shownName);
        setAccessibleLabel(m_rows, shownName);
    }
    if (open)
        m_chevron.add_css_class("open");
    else
        m_chevron.remove_css_class("open");
    m_chevron.set_from_icon_name(open ? "pan-down-symbolic" : sidebarIconName("chevron.right"));
}

void FolderRow::toggle()
{
    Uuid id = m_folder.id;
    // If the folder has left the space meanwhile, no id matches and nothing changes.
    m_browser.updateSpace(m_spaceID, [&](Space& s) {
        if (s.folders)
            for (TabFolder& f : *s.folders)
                if (f.id == id)
                    f.collapsed = !f.collapsed;
    });
}

void FolderRow::startRename()
{
    if (m_folded == Folded::Yes)
        return;
    m_renaming = true;
    // The entry gets the stored name, not the cleaned one on the label, so pressing Enter without
    // typing does not save the display form.
    m_entry.set_text(m_folder.name);
    m_name.set_visible(false);
    m_entry.set_visible(true);
    m_entry.grab_focus();
}

void FolderRow::commitRename()
{
    // The name is stored exactly as typed: an empty text gives an empty name.
    std::string name = m_entry.get_text();
    Uuid id = m_folder.id;
    m_renaming = false;
    m_entry.set_visible(false);
    m_name.set_visible(true);
    m_browser.updateSpace(m_spaceID, [&](Space& s) {
        if (s.folders)
            for (TabFolder& f : *s.folders)
                if (f.id == id)
                    f.name = name;
    });
}

} // namespace vimek
