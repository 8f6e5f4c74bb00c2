/*
 * Builds a row's widgets once and refills them from a new entry on each update(). The buttons, the
 * menu actions and open() read m_entry at the moment they fire, so they act on whichever entry the
 * row holds then. Pointer enter and leave set m_hover, which syncHover() combines with the entry
 * to decide which buttons show. A secondary click opens a popover filled by menuModel(), whose
 * items refer by name to the actions the constructor registered on the row.
 */
#include "library/gtk/LibraryRowView.h"
#include "platform/OutsideText.h"

#include "ui/RelativeDate.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/TooltipText.h"

#include <giomm/menu.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>

namespace vimek::gtk {

namespace {

// Enough for any real title; the row ellipsizes what its width cannot hold.
constexpr std::size_t titleCharacters = 300;

// Both the constructor's registration and menuModel() take their names from here, so a menu item
// always matches its action: Open is registered as "open" and addressed as "row.open".
const char* actionName(LibraryMenuItem::Action action)
{
    using Action = LibraryMenuItem::Action;
    switch (action) {
    case Action::Open: return "open";
    case Action::CopyLink: return "copy-link";
    case Action::AddToReadingList: return "add-to-reading-list";
    case Action::ToggleRead: return "toggle-read";
    case Action::ShowInFolder: return "show-in-folder";
    case Action::Remove: return "remove";
    }
    return "";
}

} // namespace

LibraryRowView::LibraryRowView(LibraryModel& model)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_model(model)
{
    add_css_class("vimek-library-row");
    m_box.set_margin_start(10);
    m_box.set_margin_end(10);
    m_box.set_size_request(-1, 44);
    m_icon.set_pixel_size(14);
    m_icon.set_size_request(20, -1);
    hideFromAccessibility(m_icon);
    m_box.append(m_icon);

    m_title.set_xalign(0);
    m_title.set_ellipsize(Pango::EllipsizeMode::END);
    m_title.add_css_class("vimek-library-title");
    m_sub.set_xalign(0);
    m_sub.set_ellipsize(Pango::EllipsizeMode::END);
    m_sub.add_css_class("dim-label");
    m_sub.add_css_class("vimek-library-sub");
    m_progress.set_size_request(220, -1);
    m_progress.set_halign(Gtk::Align::START);
    m_text.append(m_title);
    m_text.append(m_sub);
    m_text.append(m_progress);
    m_text.set_valign(Gtk::Align::CENTER);
    // The text takes all spare width, which keeps the two buttons at the row's end.
    m_text.set_hexpand(true);
    m_text.set_margin_end(8);
    m_box.append(m_text);

    for (auto [button, icon, name] : {std::tuple{&m_reveal, "magnifyingglass", "Show in Folder"},
             std::tuple{&m_remove, "trash", "Remove"}}) {
        button->set_has_frame(false);
        button->set_valign(Gtk::Align::CENTER);
        button->set_icon_name(iconNameForSymbol(icon));
        setTooltip(*button, name);
        setAccessibleLabel(*button, name);
        m_box.append(*button);
    }
    m_reveal.signal_clicked().connect([this] { m_model.run(LibraryMenuItem::Action::ShowInFolder, m_entry); });
    m_remove.signal_clicked().connect([this] { m_model.run(LibraryMenuItem::Action::Remove, m_entry); });
    m_box.set_hexpand(true);
    append(m_box);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) {
        m_hover = true;
        syncHover();
    });
    motion->signal_leave().connect([this] {
        m_hover = false;
        syncHover();
    });
    add_controller(motion);

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect([this](int, double x, double y) { showMenu(x, y); });
    add_controller(click);
    m_actions = Gio::SimpleActionGroup::create();
    using Action = LibraryMenuItem::Action;
    // A new Action value needs a place in this list as well as in actionName(); without it the
    // lookup in menuModel() finds nothing and the menu item has no action to run.
    for (auto action : {Action::Open, Action::CopyLink, Action::AddToReadingList, Action::ToggleRead,
             Action::ShowInFolder, Action::Remove})
        m_actions->add_action(actionName(action), [this, action] { m_model.run(action, m_entry); });
    insert_action_group("row", m_actions);
}

LibraryRowView::~LibraryRowView()
{
    // The pending idle call captures `this`, so it must be cut off before the row goes. The
    // popover was attached with set_parent(), so it has to be detached by hand too.
    m_menuCleanup.disconnect();
    if (m_menu)
        m_menu->unparent();
}

void LibraryRowView::update(LibraryEntry entry)
{
    m_entry = std::move(entry);
    // An open menu was built for the previous contents, yet its actions would now run on the new
    // m_entry.
    if (m_menu)
        m_menu->popdown();
    // Titles and file names come from pages, servers and stored files: shown, they can
    // neither reorder the words around them nor run on for pages.
    std::string title = shownOutsideText(m_entry.title, titleCharacters);
    // The list's own item is what the keyboard and screen readers land on.
    if (Gtk::Widget* holder = get_parent())
        setAccessibleLabel(*holder, title);
    m_title.set_text(title);
    // The row is reused, so each state that is set for one entry must also be undone for the next.
    if (m_entry.unread)
        m_title.add_css_class("vimek-library-unread");
    else
        m_title.remove_css_class("vimek-library-unread");
    std::string line = shownOutsideText(m_entry.sub, titleCharacters);
    // The separator appears only between two texts: with an empty `sub` the date stands alone, and
    // with neither the label is hidden.
    if (m_entry.date)
        line += (line.empty() ? "" : " · ") + relativeDateText(*m_entry.date, systemNow());
    m_sub.set_text(line);
    m_sub.set_visible(!line.empty());
    m_icon.set_from_icon_name(iconNameForSymbol(m_entry.icon));
    if (m_entry.unread)
        m_icon.add_css_class("accent");
    else
        m_icon.remove_css_class("accent");
    m_progress.set_visible(m_entry.progress.has_value());
    if (m_entry.progress)
        m_progress.set_fraction(*m_entry.progress);
    // The new entry may differ in file or removability while the pointer rests on the row and
    // sends no new enter event.
    syncHover();
}

void LibraryRowView::open() { m_model.open(m_entry); }

void LibraryRowView::syncHover()
{
    m_reveal.set_visible(m_hover && m_entry.file.has_value());
    m_remove.set_visible(m_hover && static_cast<bool>(m_entry.removable));
    if (m_hover)
        add_css_class("hover");
    else
        remove_css_class("hover");
}

// Besides building the menu, this updates the enabled state in m_actions, so call it right before
// the menu is shown.
Glib::RefPtr<Gio::Menu> LibraryRowView::menuModel()
{
    auto menu = Gio::Menu::create();
    auto section = Gio::Menu::create();
    for (const auto& item : m_model.menu(m_entry)) {
        // A destructive item closes the current section and starts another: Open, CopyLink, then a
        // destructive Remove give two sections, the second holding Remove.
        if (item.destructive) {
            menu->append_section(section);
            section = Gio::Menu::create();
        }
        auto name = actionName(item.action);
        section->append(item.title, std::string("row.") + name);
        // A Gio::Menu item has no enabled state of its own; the popover greys it out according to
        // its action.
        if (auto action = std::dynamic_pointer_cast<Gio::SimpleAction>(m_actions->lookup_action(name)))
            action->set_enabled(item.enabled);
    }
    menu->append_section(section);
    return menu;
}

void LibraryRowView::showMenu(double x, double y)
{
    // The menu follows the stores as they are now: an address saved for later since the
    // row was drawn no longer offers "Add to Reading List". It is made for this opening
    // and put away once it has closed, so no row keeps a menu it is not showing.
    if (!m_menu) {
        m_menu = std::make_unique<Gtk::PopoverMenu>();
        m_menu->set_parent(*this);
        m_menu->set_has_arrow(false);
        m_menu->signal_closed().connect([this] {
            // After the chosen item's action has run: the popover is not freed under its
            // own signal.
            m_menuCleanup.disconnect();
            m_menuCleanup = Glib::signal_idle().connect([this] {
                // The row may have been clicked again between closing and this idle call;
                // showMenu() then reused the popover, and it must stay.
                if (m_menu && !m_menu->get_visible()) {
                    m_menu->unparent();
                    m_menu.reset();
                }
                return false;
            });
        });
    }
    // Set on every opening, since a popover that is still around holds the items of its last one.
    m_menu->set_menu_model(menuModel());
    // The click's coordinates are relative to the row, which is also the popover's parent, so they
    // need no translation.
    Gdk::Rectangle at(static_cast<int>(x), static_cast<int>(y), 1, 1);
    m_menu->set_pointing_to(at);
    m_menu->popup();
}

} // namespace vimek::gtk
