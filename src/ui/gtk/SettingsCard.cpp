/*
 * Sets up a vertical box without gaps whose hidden overflow clips rows to its outline.
 */
#include "ui/gtk/SettingsCard.h"

#include "ui/gtk/Theme.h"

namespace vimek::gtk {

SettingsCard::SettingsCard()
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0)
{
    installTheme();
    add_css_class("vimek-settings-card");
    set_overflow(Gtk::Overflow::HIDDEN);
}

} // namespace vimek::gtk
