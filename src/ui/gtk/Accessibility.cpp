#include "ui/gtk/Accessibility.h"

namespace vimek {

void setAccessibleLabel(Gtk::Widget& widget, const std::string& text)
{
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, text.c_str(), -1);
    // GTK 4.8 has no getter for the label, so a copy is kept beside it.
    g_object_set_data_full(G_OBJECT(widget.gobj()), "vimek-accessible-label", g_strdup(text.c_str()), g_free);
}

std::string accessibleLabel(Gtk::Widget& widget)
{
    const auto* label = static_cast<const char*>(g_object_get_data(G_OBJECT(widget.gobj()), "vimek-accessible-label"));
    return label ? label : "";
}

void setAccessibleDescription(Gtk::Widget& widget, const std::string& text)
{
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, text.c_str(), -1);
}

void setControlLabel(Gtk::Widget& control, const std::string& text)
{
    setAccessibleLabel(control, text);
    for (auto* child = control.get_first_child(); child; child = child->get_next_sibling())
        if (GTK_IS_BUTTON(child->gobj()))
            setAccessibleLabel(*child, text);
}

void hideFromAccessibility(Gtk::Widget& widget)
{
    gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
}

} // namespace vimek
