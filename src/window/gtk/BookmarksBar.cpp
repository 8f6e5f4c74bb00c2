#include "window/gtk/BookmarksBar.h"

#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "sidebar/gtk/TooltipText.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/Accessibility.h"
#include "window/BookmarkMenus.h"
#include "window/gtk/IconButton.h"

#include <gtkmm/button.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>

namespace vimek::gtk {

namespace {

Glib::RefPtr<Gio::MenuItem> menuItem(const std::string& title, const std::string& action, const Uuid& id)
{
    auto item = Gio::MenuItem::create(title, "");
    item->set_action_and_target(action, Glib::Variant<Glib::ustring>::create(id.string()));
    return item;
}

} // namespace

BookmarksBar::BookmarksBar(Browser& browser, Bookmarks& bookmarks, SettingsPanes panes)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 2)
    , m_browser(browser)
    , m_bookmarks(bookmarks)
    , m_panes(std::move(panes))
    , m_items(Gtk::Orientation::HORIZONTAL, 2)
{
    add_css_class("vimek-bookmarks-bar");
    set_size_request(-1, 26);
    set_margin_start(2);
    set_margin_end(2);
    m_items.set_hexpand(true);
    append(m_items);
    if (m_panes.offers("bookmarks")) {
        auto* manage = Gtk::make_managed<IconButton>("book", manageBookmarksHelp(),
            [this] { m_panes.show(m_browser, "bookmarks"); }, 11);
        append(*manage);
    }

    m_actions = Gio::SimpleActionGroup::create();
    auto withNode = [this](const char* name, std::function<void(const Bookmark&)> run) {
        m_actions->add_action_with_parameter(name, Glib::VARIANT_TYPE_STRING, [this, run](const Glib::VariantBase& id) {
            // The menu may outlive the tree it was made from: the node is looked up again.
            if (const Bookmark* found = node(id)) {
                Bookmark copy = *found;
                run(copy);
            }
        });
    };
    withNode("open", [this](const Bookmark& b) { openBookmark(m_browser, b, NewTab::No); });
    withNode("open-in-new-tab", [this](const Bookmark& b) { openBookmark(m_browser, b, NewTab::Yes); });
    withNode("open-all", [this](const Bookmark& b) { openAllInTabs(m_browser, folderItems(b)); });
    withNode("delete", [this](const Bookmark& b) {
        if (!b.isFolder())
            m_bookmarks.remove(b.id);
    });

    m_bookmarksChanged = m_bookmarks.itemsChanged().connect([this] { rebuild(); });
    m_setting = m_browser.settings().changed("showBookmarksBar").connect([this] { followSetting(); });
    followSetting();
    rebuild();
}

BookmarksBar::~BookmarksBar()
{
    m_bookmarksChanged.disconnect();
    m_setting.disconnect();
    if (m_linkMenu)
        m_linkMenu->unparent();
}

void BookmarksBar::followSetting() { set_visible(m_browser.settings().boolValue("showBookmarksBar", false)); }

const Bookmark* BookmarksBar::node(const Glib::VariantBase& id) const
{
    auto text = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(id).get();
    auto uuid = Uuid::parse(std::string(text));
    return uuid ? findBookmark(m_bookmarks.items(), *uuid) : nullptr;
}

void BookmarksBar::rebuild()
{
    if (m_linkMenu)
        m_linkMenu->popdown();
    while (Gtk::Widget* child = m_items.get_first_child())
        m_items.remove(*child);
    const auto& items = m_bookmarks.items();
    if (items.empty()) {
        auto* hint = Gtk::make_managed<Gtk::Label>(bookmarksBarHint());
        hint->add_css_class("vimek-bookmarks-bar-hint");
        hint->set_margin_start(8);
        m_items.append(*hint);
        return;
    }
    for (const auto& item : items)
        m_items.append(*(item.isFolder() ? folderButton(item) : linkButton(item)));
}

Gtk::Widget* BookmarksBar::linkButton(const Bookmark& link)
{
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->add_css_class("vimek-bookmark-link");
    button->set_has_frame(false);
    button->set_focus_on_click(false);
    auto* title = Gtk::make_managed<Gtk::Label>(link.title);
    title->set_ellipsize(Pango::EllipsizeMode::END);
    title->set_single_line_mode(true);
    // About 150 points of text at the bar's size.
    title->set_max_width_chars(22);
    button->set_child(*title);
    setTooltip(*button, link.url.value_or(""));
    setAccessibleLabel(*button, link.title);

    // A button's click carries no modifier keys: the press before it tells whether Ctrl
    // was held. A key press on the focused link opens in the current tab.
    auto press = Gtk::GestureClick::create();
    press->set_button(GDK_BUTTON_PRIMARY);
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    press->signal_pressed().connect([this, p = press.get()](int, double, double) {
        m_ctrlPressed = (p->get_current_event_state() & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    });
    button->add_controller(press);
    Uuid id = link.id;
    button->signal_clicked().connect([this, id] {
        bool ctrl = std::exchange(m_ctrlPressed, false);
        if (const Bookmark* found = findBookmark(m_bookmarks.items(), id)) {
            Bookmark copy = *found;
            openBookmark(m_browser, copy, ctrl ? NewTab::Yes : NewTab::No);
        }
    });

    auto context = Gtk::GestureClick::create();
    context->set_button(GDK_BUTTON_SECONDARY);
    context->signal_pressed().connect([this, id, button](int, double x, double y) {
        auto menu = Gio::Menu::create();
        menu->append_item(menuItem("Open in New Tab", "bar.open-in-new-tab", id));
        menu->append_item(menuItem("Delete", "bar.delete", id));
        if (!m_linkMenu) {
            m_linkMenu = std::make_unique<Gtk::PopoverMenu>();
            m_linkMenu->set_parent(*this);
            m_linkMenu->set_has_arrow(false);
            m_linkMenu->insert_action_group("bar", m_actions);
        }
        m_linkMenu->set_menu_model(menu);
        double bx = x, by = y;
        button->translate_coordinates(*this, x, y, bx, by);
        m_linkMenu->set_pointing_to(Gdk::Rectangle(static_cast<int>(bx), static_cast<int>(by), 1, 1));
        m_linkMenu->popup();
    });
    button->add_controller(context);
    return button;
}

Glib::RefPtr<Gio::Menu> BookmarksBar::folderMenuModel(const std::vector<Bookmark>& items, const Uuid& folderID)
{
    auto menu = Gio::Menu::create();
    auto entries = Gio::Menu::create();
    FolderMenuModel model = folderMenu(items);
    for (const auto& entry : model.entries) {
        if (entry.folder)
            entries->append_submenu(entry.node->title, folderMenuModel(folderItems(*entry.node), entry.node->id));
        else
            entries->append_item(menuItem(entry.node->title, "bar.open", entry.node->id));
    }
    menu->append_section(entries);
    if (model.openAll) {
        auto all = Gio::Menu::create();
        all->append_item(menuItem("Open All in Tabs", "bar.open-all", folderID));
        menu->append_section(all);
    }
    return menu;
}

Gtk::Widget* BookmarksBar::folderButton(const Bookmark& folder)
{
    auto* button = Gtk::make_managed<Gtk::MenuButton>();
    button->add_css_class("vimek-bookmark-folder");
    button->set_has_frame(false);
    button->set_always_show_arrow(false);
    auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    face->append(*makeSymbolImage("folder", 12));
    face->append(*Gtk::make_managed<Gtk::Label>(folder.title));
    button->set_child(*face);
    setAccessibleLabel(*button, folder.title);
    // Sub-folders open beside their parent's menu, as a desktop's menus do.
    auto* popover = Gtk::make_managed<Gtk::PopoverMenu>(folderMenuModel(folderItems(folder), folder.id),
        Gtk::PopoverMenu::Flags::NESTED);
    popover->insert_action_group("bar", m_actions);
    button->set_popover(*popover);
    return button;
}

} // namespace vimek::gtk
