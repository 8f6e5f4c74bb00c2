/*
 * Fills a strip with buttons for the top-level bookmarks, keeps it in step with the store and the
 * showBookmarksBar setting, and opens the menus that hang from it. Store changes lead to rebuild()
 * while the bar is visible; while it is hidden they only set m_stale, and followSetting() rebuilds
 * when the bar shows again. Buttons and menu actions hold a bookmark's id, not the node, and look
 * it up when used, so they stay valid across store changes.
 */
#include "window/gtk/BookmarksBar.h"

#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/TooltipText.h"
#include "window/BookmarkMenus.h"
#include "window/gtk/BookmarkMenu.h"
#include "window/gtk/BookmarkStrip.h"
#include "window/gtk/IconButton.h"

#include <gtkmm/button.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>

namespace vimek::gtk {

namespace {

// The id travels as a string target, which has to match the string parameter type the actions are
// registered with.
Glib::RefPtr<Gio::MenuItem> menuItem(const std::string& title, const std::string& action, const Uuid& id)
{
    auto item = Gio::MenuItem::create(title, "");
    item->set_action_and_target(action, Glib::Variant<Glib::ustring>::create(id.string()));
    return item;
}

// What a button shows of its bookmark: the button is made again only when this changes.
std::string buttonKey(const Bookmark& node)
{
    return (node.isFolder() ? "F" : "L") + node.id.string() + '\n' + node.title + '\n' + node.url.value_or("");
}

} // namespace

BookmarksBar::BookmarksBar(Browser& browser, Bookmarks& bookmarks, SettingsPanes panes)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 2)
    , m_browser(browser)
    , m_bookmarks(bookmarks)
    , m_panes(std::move(panes))
{
    add_css_class("vimek-bookmarks-bar");
    set_size_request(-1, 26);
    set_margin_start(2);
    set_margin_end(2);
    // The count of items shown is also the index of the first one left out: with 7 buttons
    // visible, the menu starts at item 7, counted from 0.
    m_strip = Gtk::make_managed<BookmarkStrip>([this](Gtk::Widget& button, std::size_t shown) {
        menu().openOverflow(button, shown);
    });
    m_strip->set_hexpand(true);
    append(*m_strip);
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
                // Copied because run may change the store: the delete action removes the very node
                // that was found.
                Bookmark copy = *found;
                run(copy);
            }
        });
    };
    withNode("open-in-new-tab", [this](const Bookmark& b) { openBookmark(m_browser, b, NewTab::Yes); });
    withNode("delete", [this](const Bookmark& b) {
        // An id that names a folder is ignored here, so this action removes links only.
        if (!b.isFolder())
            m_bookmarks.remove(b.id);
    });

    m_bookmarksChanged = m_bookmarks.itemsChanged().connect([this] { storeChanged(); });
    m_setting = m_browser.settings().changed("showBookmarksBar").connect([this] { followSetting(); });
    // The signal reports later changes only, so the setting's present value is applied once by
    // hand. The strip must exist by now, as this may call rebuild().
    followSetting();
}

// The handlers capture this, so they are disconnected before the bar goes. The popovers were
// attached with set_parent(), which needs a matching unparent() from the same owner.
BookmarksBar::~BookmarksBar()
{
    m_bookmarksChanged.disconnect();
    m_setting.disconnect();
    if (m_linkMenu)
        m_linkMenu->unparent();
    if (m_menu)
        m_menu->unparent();
}

void BookmarksBar::followSetting()
{
    bool shown = m_browser.settings().boolValue("showBookmarksBar", false);
    set_visible(shown);
    if (shown && m_stale)
        rebuild();
}

// The link menu closes on every change, since the link its entries name may be the one that went.
// The folder menu stays open on a visible bar and decides for itself whether its folder is still
// there.
void BookmarksBar::storeChanged()
{
    // A hidden bar only notes the change; it is drawn when it shows again.
    if (m_linkMenu)
        m_linkMenu->popdown();
    if (!get_visible()) {
        m_stale = true;
        if (m_menu)
            m_menu->popdown();
        return;
    }
    rebuild();
    if (m_menu)
        m_menu->storeChanged();
}

BookmarkMenu& BookmarksBar::menu()
{
    if (!m_menu) {
        m_menu = std::make_unique<BookmarkMenu>(m_browser, m_bookmarks);
        m_menu->set_parent(*this);
    }
    return *m_menu;
}

const Bookmark* BookmarksBar::node(const Glib::VariantBase& id) const
{
    // The action's declared parameter type makes this cast hold. Text that does not parse as an id
    // ends like an unknown id, in null.
    auto text = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(id).get();
    auto uuid = Uuid::parse(std::string(text));
    return uuid ? findBookmark(m_bookmarks.items(), *uuid) : nullptr;
}

void BookmarksBar::rebuild()
{
    m_stale = false;
    const auto& items = m_bookmarks.items();
    std::vector<std::shared_ptr<Gtk::Widget>> buttons;
    // With no bookmarks the hint takes the buttons' place. The total of 1 counts the hint itself,
    // so the strip reckons with no further items behind it.
    if (items.empty()) {
        if (!m_hint) {
            auto hint = std::make_shared<Gtk::Label>(bookmarksBarHint());
            hint->add_css_class("vimek-bookmarks-bar-hint");
            hint->set_margin_start(8);
            hint->set_ellipsize(Pango::EllipsizeMode::END);
            m_hint = hint;
        }
        buttons.push_back(m_hint);
        m_buttons.clear();
        m_strip->setItems(std::move(buttons), 1);
        return;
    }
    // Buttons are capped at mostButtons; the items past the cap are reached through the overflow
    // menu, which is why the strip is given the full count below.
    std::size_t made = std::min(items.size(), mostButtons);
    buttons.reserve(made);
    std::map<std::string, std::shared_ptr<Gtk::Widget>> kept;
    for (std::size_t i = 0; i < made; ++i) {
        const Bookmark& item = items[i];
        std::string key = buttonKey(item);
        auto found = m_buttons.find(key);
        std::shared_ptr<Gtk::Widget> button;
        if (found != m_buttons.end())
            button = found->second;
        else
            button = item.isFolder() ? folderButton(item) : linkButton(item);
        kept.emplace(key, button);
        buttons.push_back(std::move(button));
    }
    // Buttons not carried over lose this owner here, but the strip still shares them until
    // setItems() unparents them.
    m_buttons = std::move(kept);
    m_strip->setItems(std::move(buttons), items.size());
}

std::shared_ptr<Gtk::Widget> BookmarksBar::linkButton(const Bookmark& link)
{
    // The handlers below capture the raw pointer: a shared one, held by the button's own signal,
    // would keep the button alive for good.
    auto owned = std::make_shared<Gtk::Button>();
    Gtk::Button* button = owned.get();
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
    // In the capture phase the press is seen before the button's own click handling deals with it.
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    press->signal_pressed().connect([this, p = press.get()](int, double, double) {
        m_ctrlPressed = (p->get_current_event_state() & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    });
    button->add_controller(press);
    Uuid id = link.id;
    button->signal_clicked().connect([this, id] {
        // Read and reset in one step, so a later key press on a link does not inherit Ctrl from
        // this click.
        bool ctrl = std::exchange(m_ctrlPressed, false);
        if (const Bookmark* found = findBookmark(m_bookmarks.items(), id)) {
            Bookmark copy = *found;
            openBookmark(m_browser, copy, ctrl ? NewTab::Yes : NewTab::No);
        }
    });

    auto context = Gtk::GestureClick::create();
    context->set_button(GDK_BUTTON_SECONDARY);
    context->signal_pressed().connect([this, id, button](int, double x, double y) {
        // One popover serves all the links: each right click gives it a new model with that link's
        // id.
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
        // The click is in the button's coordinates but the popover hangs on the bar: a click 10
        // into a button that starts at 120 becomes 130.
        double bx = x, by = y;
        button->translate_coordinates(*this, x, y, bx, by);
        m_linkMenu->set_pointing_to(Gdk::Rectangle(static_cast<int>(bx), static_cast<int>(by), 1, 1));
        m_linkMenu->popup();
    });
    button->add_controller(context);
    return owned;
}

std::shared_ptr<Gtk::Widget> BookmarksBar::folderButton(const Bookmark& folder)
{
    auto owned = std::make_shared<Gtk::Button>();
    Gtk::Button* button = owned.get();
    button->add_css_class("vimek-bookmark-folder");
    button->set_has_frame(false);
    button->set_focus_on_click(false);
    auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    face->append(*makeSymbolImage("folder", 12));
    auto* title = Gtk::make_managed<Gtk::Label>(folder.title);
    title->set_ellipsize(Pango::EllipsizeMode::END);
    title->set_single_line_mode(true);
    title->set_max_width_chars(22);
    face->append(*title);
    button->set_child(*face);
    setAccessibleLabel(*button, folder.title);
    // The folder's menu is made from the store as it is when it opens.
    Uuid id = folder.id;
    // Only the id is kept, so a reused button opens the folder's present contents even after links
    // were added to it.
    button->signal_clicked().connect([this, id, button] { menu().openFolder(*button, id); });
    return owned;
}

} // namespace vimek::gtk
