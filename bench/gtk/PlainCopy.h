#pragma once

// The floor of drawing a view: the same tree of widgets, made of GTK's own plain widgets with
// the same texts, icons, orientations, spacings and style classes, but none of the browser's
// widget classes, drawing or models. Building and painting that copy is what GTK itself takes
// for a view of this shape, size and look; what the view takes beyond it is the browser's own.
#include <gtk/gtk.h>

#include <string>

namespace vimek::bench {

namespace plain_copy {

// The nearest of the type's ancestors that GTK itself defines: a view's own classes are
// types the bindings registered, which a plain copy must not make.
inline GType toolkitType(GType type)
{
    while (type && !g_str_has_prefix(g_type_name(type), "Gtk"))
        type = g_type_parent(type);
    return type;
}

inline GtkWidget* copyOf(GtkWidget* widget);

inline GtkWidget* boxOf(GtkWidget* widget, GtkOrientation orientation, int spacing)
{
    GtkWidget* box = gtk_box_new(orientation, spacing);
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (gtk_widget_get_visible(child))
            gtk_box_append(GTK_BOX(box), copyOf(child));
    }
    return box;
}

// One widget and, where its children are the view's own rather than the widget's insides,
// its children.
inline GtkWidget* copyOf(GtkWidget* widget)
{
    GType type = toolkitType(G_OBJECT_TYPE(widget));
    if (type == GTK_TYPE_VIEWPORT) {
        // A scroller's own frame for what it scrolls: the scroller of the copy makes its own.
        GtkWidget* child = gtk_viewport_get_child(GTK_VIEWPORT(widget));
        return child ? copyOf(child) : gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    }
    GtkWidget* copy = nullptr;
    if (type == GTK_TYPE_SCROLLED_WINDOW) {
        copy = gtk_scrolled_window_new();
        GtkPolicyType horizontal = GTK_POLICY_AUTOMATIC;
        GtkPolicyType vertical = GTK_POLICY_AUTOMATIC;
        gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(widget), &horizontal, &vertical);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(copy), horizontal, vertical);
        if (GtkWidget* child = gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(widget)))
            gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(copy), copyOf(child));
    } else if (g_type_is_a(type, GTK_TYPE_LABEL)) {
        GtkLabel* label = GTK_LABEL(widget);
        GtkLabel* to = GTK_LABEL(gtk_label_new(nullptr));
        copy = GTK_WIDGET(to);
        if (gtk_label_get_use_markup(label))
            gtk_label_set_markup(to, gtk_label_get_label(label));
        else
            gtk_label_set_text(to, gtk_label_get_text(label));
        gtk_label_set_attributes(to, gtk_label_get_attributes(label));
        // Everything that decides how wide the text asks to be and where it wraps: a
        // wrapping label without its width in characters lays out at another width.
        gtk_label_set_wrap(to, gtk_label_get_wrap(label));
        gtk_label_set_wrap_mode(to, gtk_label_get_wrap_mode(label));
        gtk_label_set_natural_wrap_mode(to, gtk_label_get_natural_wrap_mode(label));
        gtk_label_set_width_chars(to, gtk_label_get_width_chars(label));
        gtk_label_set_max_width_chars(to, gtk_label_get_max_width_chars(label));
        gtk_label_set_lines(to, gtk_label_get_lines(label));
        gtk_label_set_single_line_mode(to, gtk_label_get_single_line_mode(label));
        gtk_label_set_justify(to, gtk_label_get_justify(label));
        gtk_label_set_xalign(to, gtk_label_get_xalign(label));
        gtk_label_set_yalign(to, gtk_label_get_yalign(label));
        gtk_label_set_ellipsize(to, gtk_label_get_ellipsize(label));
    } else if (type == GTK_TYPE_OVERLAY) {
        // The overlays lie over the child, as in the view, not in a column below it.
        copy = gtk_overlay_new();
        GtkWidget* main = gtk_overlay_get_child(GTK_OVERLAY(widget));
        for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
            if (!gtk_widget_get_visible(child))
                continue;
            if (child == main)
                gtk_overlay_set_child(GTK_OVERLAY(copy), copyOf(child));
            else
                gtk_overlay_add_overlay(GTK_OVERLAY(copy), copyOf(child));
        }
    } else if (type == GTK_TYPE_STACK) {
        // A stack draws only the page it shows; the copy holds that page, sized the way the
        // view's stack sizes its pages. Copied as an empty control, the page and everything
        // in it would be missing from the floor.
        copy = gtk_stack_new();
        gtk_stack_set_hhomogeneous(GTK_STACK(copy), gtk_stack_get_hhomogeneous(GTK_STACK(widget)));
        gtk_stack_set_vhomogeneous(GTK_STACK(copy), gtk_stack_get_vhomogeneous(GTK_STACK(widget)));
        if (GtkWidget* shown = gtk_stack_get_visible_child(GTK_STACK(widget)))
            gtk_stack_add_child(GTK_STACK(copy), copyOf(shown));
    } else if (type == GTK_TYPE_MENU_BUTTON) {
        // A menu button draws through a button of its own, whose style classes come along
        // too; its menu is not on screen.
        copy = gtk_menu_button_new();
        if (GtkWidget* child = gtk_menu_button_get_child(GTK_MENU_BUTTON(widget)))
            gtk_menu_button_set_child(GTK_MENU_BUTTON(copy), copyOf(child));
        GtkWidget* inner = gtk_widget_get_first_child(widget);
        GtkWidget* innerCopy = gtk_widget_get_first_child(copy);
        if (inner && innerCopy) {
            char** classes = gtk_widget_get_css_classes(inner);
            for (char** name = classes; name && *name; ++name)
                gtk_widget_add_css_class(innerCopy, *name);
            g_strfreev(classes);
        }
    } else if (g_type_is_a(type, GTK_TYPE_IMAGE)) {
        const char* icon = gtk_image_get_icon_name(GTK_IMAGE(widget));
        copy = icon ? gtk_image_new_from_icon_name(icon) : gtk_image_new();
    } else if (type == GTK_TYPE_BUTTON || type == GTK_TYPE_TOGGLE_BUTTON) {
        copy = GTK_WIDGET(g_object_new(type, nullptr));
        if (GtkWidget* child = gtk_button_get_child(GTK_BUTTON(widget)))
            gtk_button_set_child(GTK_BUTTON(copy), copyOf(child));
    } else if (type == GTK_TYPE_BOX && GTK_IS_BOX_LAYOUT(gtk_widget_get_layout_manager(widget))) {
        copy = boxOf(widget, gtk_orientable_get_orientation(GTK_ORIENTABLE(widget)), gtk_box_get_spacing(GTK_BOX(widget)));
        gtk_box_set_homogeneous(GTK_BOX(copy), gtk_box_get_homogeneous(GTK_BOX(widget)));
    } else if (type == GTK_TYPE_BOX) {
        // A box that places its children itself, without a box's layout (a settings row
        // puts its control beside its text): a row of their copies, with no spacing.
        copy = boxOf(widget, GTK_ORIENTATION_HORIZONTAL, 0);
    } else if (type == GTK_TYPE_WIDGET || type == GTK_TYPE_GRID || type == GTK_TYPE_FLOW_BOX || type == GTK_TYPE_LIST_BOX
        || type == GTK_TYPE_FRAME || type == GTK_TYPE_CENTER_BOX || g_type_is_a(type, GTK_TYPE_LIST_VIEW)
        || type == g_type_from_name("GtkListItemWidget")) {
        // A container of the view's own children: a box of their copies, in the direction
        // most such views lay them. A list view's rows are the ones it made for what shows.
        copy = boxOf(widget, GTK_ORIENTATION_VERTICAL, 0);
    } else if (G_TYPE_IS_ABSTRACT(type)) {
        copy = boxOf(widget, GTK_ORIENTATION_VERTICAL, 0);
    } else {
        // A control that makes its own insides (a switch, an entry, a drop-down, a scale).
        copy = GTK_WIDGET(g_object_new(type, nullptr));
    }
    // The style classes come along, so the copy is drawn in the same look: what the
    // browser's stylesheet costs GTK is part of the floor, the browser's own code is not.
    char** classes = gtk_widget_get_css_classes(widget);
    for (char** name = classes; name && *name; ++name)
        gtk_widget_add_css_class(copy, *name);
    g_strfreev(classes);
    // Only where the view set it: a widget that leaves it unset takes it from its children,
    // and setting it, even to false, would stop that.
    if (gtk_widget_get_hexpand_set(widget))
        gtk_widget_set_hexpand(copy, gtk_widget_get_hexpand(widget));
    if (gtk_widget_get_vexpand_set(widget))
        gtk_widget_set_vexpand(copy, gtk_widget_get_vexpand(widget));
    gtk_widget_set_halign(copy, gtk_widget_get_halign(widget));
    gtk_widget_set_valign(copy, gtk_widget_get_valign(widget));
    gtk_widget_set_margin_top(copy, gtk_widget_get_margin_top(widget));
    gtk_widget_set_margin_bottom(copy, gtk_widget_get_margin_bottom(widget));
    gtk_widget_set_margin_start(copy, gtk_widget_get_margin_start(widget));
    gtk_widget_set_margin_end(copy, gtk_widget_get_margin_end(widget));
    // The same opacity: a widget kept in the layout but not drawn (opacity 0) is not drawn in
    // the copy either.
    gtk_widget_set_opacity(copy, gtk_widget_get_opacity(widget));
    int width = 0;
    int height = 0;
    gtk_widget_get_size_request(widget, &width, &height);
    gtk_widget_set_size_request(copy, width, height);
    return copy;
}

} // namespace plain_copy

// A floating copy of `view`'s tree in GTK's plain widgets; `view` is left as it was.
inline GtkWidget* plainCopy(GtkWidget* view)
{
    return plain_copy::copyOf(view);
}

} // namespace vimek::bench
