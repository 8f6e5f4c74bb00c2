#include "app/gtk/WindowKeys.h"

#include "app/MainMenu.h"

#include <gtkmm/window.h>

namespace vimek::gtk {

namespace {

void addUnusedKeys(GtkShortcutController* controller, const MenuItem& item)
{
    for (const auto& key : item.unusedKeys) {
        GtkShortcutTrigger* trigger = gtk_shortcut_trigger_parse_string(key.c_str());
        if (!trigger) {
            g_warning("Not a key: %s", key.c_str());
            continue;
        }
        std::string name = "app." + item.action;
        GtkShortcut* shortcut = gtk_shortcut_new(trigger, gtk_named_action_new(name.c_str()));
        if (item.target)
            gtk_shortcut_set_arguments(shortcut, g_variant_new_int32(*item.target));
        gtk_shortcut_controller_add_shortcut(controller, shortcut);
    }
}

void pressed(GtkGestureClick* gesture, int, double, double, gpointer action)
{
    gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
    GtkWidget* window = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(gesture));
    gtk_widget_activate_action(window, static_cast<const char*>(action), nullptr);
}

} // namespace

void installWindowKeys(Gtk::Window& window)
{
    // In the bubble phase these keys come here only after the focused control passed
    // them on; the engine passes on a key the page did not cancel, so a page that uses
    // F5 or Escape keeps it.
    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_BUBBLE);
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section)
                addUnusedKeys(GTK_SHORTCUT_CONTROLLER(keys), item);
    for (auto& item : commandsWithoutItems())
        addUnusedKeys(GTK_SHORTCUT_CONTROLLER(keys), item);
    gtk_widget_add_controller(GTK_WIDGET(window.gobj()), keys);

    // The capture phase sees the press before the page or a sidebar row can claim it.
    for (auto& command : mouseButtonCommands()) {
        GtkGesture* click = gtk_gesture_click_new();
        gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), command.button);
        gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(click), GTK_PHASE_CAPTURE);
        auto* action = g_strdup(("app." + command.action).c_str());
        g_signal_connect_data(click, "pressed", G_CALLBACK(pressed), action,
            [](gpointer data, GClosure*) { g_free(data); }, GConnectFlags(0));
        gtk_widget_add_controller(GTK_WIDGET(window.gobj()), GTK_EVENT_CONTROLLER(click));
    }
}

} // namespace vimek::gtk
