/*
 * Keeps a button's icon, tooltip and spoken label in step: the constructor builds the image, then
 * goes through setSymbol, the same path later symbol changes take.
 */
#include "window/gtk/IconButton.h"

#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"

#include <gtk/gtk.h>
#include <gtkmm/image.h>

namespace vimek::gtk {

IconButton::IconButton(const std::string& symbol, const std::string& help, std::function<void()> action, int size)
    : m_action(std::move(action))
{
    add_css_class("vimek-icon-button");
    set_has_frame(false);
    set_focus_on_click(false);
    set_valign(Gtk::Align::CENTER);
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_pixel_size(size + 3);
    // The button carries the name; its icon would be an unnamed image to a screen reader.
    hideFromAccessibility(*image);
    // Must come before setSymbol, which finds the image through get_child() and would otherwise
    // leave the icon unset.
    set_child(*image);
    setSymbol(symbol, help);
    signal_clicked().connect([this] {
        // Calling an empty std::function would throw, so a button without an action ignores
        // clicks.
        if (m_action)
            m_action();
    });
}

void IconButton::setSymbol(const std::string& symbol, const std::string& help)
{
    if (auto* image = dynamic_cast<Gtk::Image*>(get_child()))
        image->set_from_icon_name(iconNameForSymbol(symbol));
    set_tooltip_text(help);
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, accessibleLabel(help).c_str(), -1);
}

std::string IconButton::accessibleLabel(const std::string& help)
{
    // Without " (" the whole text is the label: "Stop" stays "Stop".
    auto cut = help.find(" (");
    return cut == std::string::npos ? help : help.substr(0, cut);
}

} // namespace vimek::gtk
