#include "ui/gtk/MenuKeys.h"

#include <glib.h>
#include <gtk/gtk.h>

namespace vimek::gtk {

namespace {

gboolean takeKeyboardOffFirstItem(gpointer data)
{
    auto* popover = static_cast<GtkWidget*>(data);
    if (gtk_widget_get_mapped(popover)) {
        GtkRoot* root = gtk_widget_get_root(popover);
        GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
        if (focus && focus != popover && gtk_widget_is_ancestor(focus, popover)) {
            for (GtkWidget* widget = gtk_widget_get_parent(focus); widget && widget != popover;
                 widget = gtk_widget_get_parent(widget))
                gtk_widget_set_focus_child(widget, nullptr);
            gtk_widget_set_focus_child(popover, nullptr);
            // The menu itself holds the keyboard: its arrow keys then start from its edge.
            gtk_widget_set_focusable(popover, TRUE);
            gtk_widget_grab_focus(popover);
        }
    }
    g_object_unref(popover);
    return G_SOURCE_REMOVE;
}

gboolean menuMapped(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 1)
        return TRUE;
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_POPOVER_MENU(object))
        return TRUE;
    auto* popover = GTK_WIDGET(object);
    // A submenu opened from its parent's item by the keyboard keeps its first item chosen.
    if (GtkWidget* parent = gtk_widget_get_parent(popover);
        parent && gtk_widget_get_ancestor(parent, GTK_TYPE_POPOVER_MENU))
        return TRUE;
    // The toolkit gives the keyboard to the first item just after the menu is mapped.
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, takeKeyboardOffFirstItem, g_object_ref(popover), nullptr);
    return TRUE;
}

} // namespace

void startMenusBeforeTheirFirstItem()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The widget class makes its signals when first used; nothing may have used it yet.
    g_type_class_unref(g_type_class_ref(GTK_TYPE_WIDGET));
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, menuMapped, nullptr, nullptr);
}

} // namespace vimek::gtk
