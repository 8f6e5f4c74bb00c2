#include "ui/gtk/Accessibility.h"

namespace vimek {

void setAccessibleLabel(Gtk::Widget& widget, const std::string& text)
{
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, text.c_str(), -1);
}

void setAccessibleDescription(Gtk::Widget& widget, const std::string& text)
{
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, text.c_str(), -1);
}

void hideFromAccessibility(Gtk::Widget& widget)
{
    gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
}

} // namespace vimek
