/*
 * Draws the menu of logins offered for a page and turns clicks and keys into calls on the browser.
 * show() rebuilds the rows from the menu it is given, and addRow() keeps a button and its action
 * at the same index in two lists. choose() marks one of those rows, and pressKey() moves the mark
 * or runs the action at that index.
 */
#include "sitetools/passwords/gtk/FillMenuView.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cmath>

namespace vimek::gtk {

FillMenuView::FillMenuView(Browser& browser)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 2)
    , m_browser(browser)
{
    add_css_class("vimek-fill-menu");
    add_css_class("background");
    set_halign(Gtk::Align::START);
    set_valign(Gtk::Align::START);
    set_size_request(width, -1);
    set_visible(false);
}

// An empty `sub` gives a row of one line, whose accessible name is the title alone.
void FillMenuView::addRow(const std::string& icon, const std::string& title, const std::string& sub, std::function<void()> action)
{
    auto* row = Gtk::make_managed<Gtk::Button>();
    row->add_css_class("flat");
    auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(icon);
    image->add_css_class("dim-label");
    hideFromAccessibility(*image);
    line->append(*image);
    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    auto* first = Gtk::make_managed<Gtk::Label>(title);
    first->set_xalign(0);
    first->set_ellipsize(Pango::EllipsizeMode::END);
    texts->append(*first);
    if (!sub.empty()) {
        auto* second = Gtk::make_managed<Gtk::Label>(sub);
        second->set_xalign(0);
        second->add_css_class("dim-label");
        // Generated passwords and hosts with dashes read better in a fixed-width face.
        if (sub.find('-') != std::string::npos)
            second->add_css_class("monospace");
        second->set_ellipsize(Pango::EllipsizeMode::END);
        texts->append(*second);
    }
    line->append(*texts);
    row->set_child(*line);
    setAccessibleLabel(*row, sub.empty() ? title : title + ", " + sub);
    // Stored as a copy for the keyboard before the click handler takes the original by move; the
    // other order would store an empty function.
    m_actions.push_back(action);
    row->signal_clicked().connect(std::move(action));
    m_rows.push_back(row);
    append(*row);
}

// Takes the mark off the old row before setting the new one. An index outside the rows, such as
// -1, leaves none marked.
void FillMenuView::choose(int row)
{
    if (m_chosen >= 0 && m_chosen < static_cast<int>(m_rows.size())) {
        m_rows[m_chosen]->unset_state_flags(Gtk::StateFlags::PRELIGHT);
        gtk_accessible_update_state(GTK_ACCESSIBLE(m_rows[m_chosen]->gobj()), GTK_ACCESSIBLE_STATE_SELECTED, FALSE, -1);
    }
    m_chosen = row;
    if (m_chosen >= 0 && m_chosen < static_cast<int>(m_rows.size())) {
        // False adds the hover look to the row's other state flags instead of replacing them.
        m_rows[m_chosen]->set_state_flags(Gtk::StateFlags::PRELIGHT, false);
        gtk_accessible_update_state(GTK_ACCESSIBLE(m_rows[m_chosen]->gobj()), GTK_ACCESSIBLE_STATE_SELECTED, TRUE, -1);
    }
}

// Returns whether the key was used, so the caller can pass on the others.
bool FillMenuView::pressKey(unsigned key)
{
    if (!get_visible() || m_rows.empty())
        return false;
    int last = static_cast<int>(m_rows.size()) - 1;
    switch (key) {
    case GDK_KEY_Escape:
        m_browser.closeFillMenu();
        return true;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        // Wraps at the end: with three rows, Down goes from none (-1) to 0, 1, 2 and back to 0,
        // and Up from none or 0 goes to 2.
        choose(m_chosen >= last ? 0 : m_chosen + 1);
        return true;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        choose(m_chosen <= 0 ? last : m_chosen - 1);
        return true;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter: {
        // With no row marked, Return is not taken by the menu.
        if (m_chosen < 0)
            return false;
        // The action closes the menu, which takes the rows away: it runs from a copy.
        auto action = m_actions[m_chosen];
        action();
        return true;
    }
    default:
        return false;
    }
}

void FillMenuView::show(const std::optional<FillMenu>& menu)
{
    // The same menu shown again keeps its rows and the marked one; a rebuild would lose the user's
    // place.
    if (menu == m_menu && get_visible() == menu.has_value())
        return;
    m_menu = menu;
    // The pointers are dropped before the buttons, which belong to the box and go when it removes
    // them.
    m_rows.clear();
    m_actions.clear();
    m_chosen = -1;
    while (Gtk::Widget* child = get_first_child())
        remove(*child);
    if (!menu) {
        set_visible(false);
        return;
    }
    // The placeholder is only for display: the action captures the login as it is, with its empty
    // user name.
    for (const auto& login : menu->creds)
        addRow("dialog-password-symbolic", login.user.empty() ? "(no name)" : login.user, login.host,
            [this, login] { m_browser.fillLogin(login); });
    if (menu->isNew)
        addRow("dialog-password-symbolic", "Use strong password", menu->strong, [this] { m_browser.fillStrongPassword(); });
    // Margins place the menu, as it is aligned to the top left. They cannot be negative, so a y of
    // -3.6 becomes 0, and 12.5 rounds to 13.
    set_margin_start(std::max(minimumX, static_cast<int>(std::lround(menu->x))));
    set_margin_top(std::max(0, static_cast<int>(std::lround(menu->y))));
    set_visible(true);
}

} // namespace vimek::gtk
