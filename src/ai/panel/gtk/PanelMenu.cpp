/*
 * Fills a popover's column with flat buttons and dividers, and empties it again. A click closes
 * the menu first and then queues the entry's action for the main loop, so the action may rebuild
 * the column.
 */
#include "ai/panel/gtk/PanelMenu.h"

#include "ui/gtk/Accessibility.h"

#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>
#include <sigc++/adaptors/track_obj.h>

namespace vimek::gtk {

void clearMenu(Gtk::Box& column)
{
    while (auto* child = column.get_first_child())
        column.remove(*child);
}

void addMenuEntry(Gtk::Popover& menu, Gtk::Box& column, const std::string& title, std::function<void()> action)
{
    auto* button = Gtk::make_managed<Gtk::Button>(title);
    button->set_has_frame(false);
    button->add_css_class("vimek-ai-menu-entry");
    if (auto* label = dynamic_cast<Gtk::Label*>(button->get_child())) {
        label->set_xalign(0);
        label->set_ellipsize(Pango::EllipsizeMode::END);
        label->set_max_width_chars(40);
    }
    setAccessibleLabel(*button, title);
    // The popover is captured by reference, so it must outlive the button.
    button->signal_clicked().connect([&menu, action = std::move(action)] {
        menu.popdown();
        afterClick(menu, action);
    });
    column.append(*button);
}

void afterClick(Gtk::Widget& owner, std::function<void()> action)
{
    // Tracking the owner drops the queued call if it is destroyed first; the action's own captures
    // are not tracked.
    Glib::signal_idle().connect_once(sigc::track_obj([action = std::move(action)] { action(); }, owner));
}

void addMenuDivider(Gtk::Box& column)
{
    column.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
}

} // namespace vimek::gtk
