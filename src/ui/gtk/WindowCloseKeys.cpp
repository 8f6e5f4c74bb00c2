/*
 * Closes a window on Escape or Ctrl+W through a shortcut controller added to the window itself,
 * which hands that window to the callback.
 */
#include "ui/gtk/WindowCloseKeys.h"

#include <gtk/gtk.h>

namespace vimek::gtk {

namespace {

gboolean closeWindow(GtkWidget* widget, GVariant*, gpointer)
{
    // This asks for a close as the title bar's button does, so a close-request handler can still
    // refuse it.
    gtk_window_close(GTK_WINDOW(widget));
    return TRUE;
}

} // namespace

void closeWithKeys(Gtk::Window& window)
{
    GtkEventController* keys = gtk_shortcut_controller_new();
    // In the bubble phase the focused control sees the key before the window.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_BUBBLE);
    for (const char* key : { "Escape", "<Control>w" }) {
        GtkShortcut* shortcut = gtk_shortcut_new(
            gtk_shortcut_trigger_parse_string(key), gtk_callback_action_new(closeWindow, nullptr, nullptr));
        gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys), shortcut);
    }
    gtk_widget_add_controller(GTK_WIDGET(window.gobj()), keys);
}

} // namespace vimek::gtk
