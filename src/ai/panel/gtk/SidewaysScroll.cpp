#include "ai/panel/gtk/SidewaysScroll.h"

#include <gtk/gtk.h>

#include <cmath>
#include <utility>
#include <vector>

namespace vimek::gtk {

namespace {

// The scroll view's own wheel handlers, which GTK gives every scroll view as it is made
// (one that scrolls, one that holds on to a swipe under way), with the axes each takes.
struct Sideways {
    bool found = false;
    std::vector<std::pair<GtkEventControllerScroll*, GtkEventControllerScrollFlags>> own;
};

void findOwnHandlers(GtkWidget* scroll, Sideways& sideways)
{
    sideways.found = true;
    GListModel* controllers = gtk_widget_observe_controllers(scroll);
    for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
        auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
        if (GTK_IS_EVENT_CONTROLLER_SCROLL(controller)) {
            auto* wheel = GTK_EVENT_CONTROLLER_SCROLL(controller);
            sideways.own.emplace_back(wheel, gtk_event_controller_scroll_get_flags(wheel));
        }
        g_object_unref(controller);
    }
    g_object_unref(controllers);
}

// Seen before the scroll view's own handlers (in the capture phase), each scroll event
// decides whether they take it. A sideways one goes to them as GTK made them; any other
// finds them deaf, so it goes on to the conversation's scroll view. An event without a
// movement (the end of a swipe) leaves the choice made for the swipe.
gboolean decide(GtkEventControllerLegacy* watch, GdkEvent* event, gpointer data)
{
    if (gdk_event_get_event_type(event) != GDK_SCROLL)
        return GDK_EVENT_PROPAGATE;
    auto* sideways = static_cast<Sideways*>(data);
    if (!sideways->found)
        findOwnHandlers(gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(watch)), *sideways);
    double dx = 0, dy = 0;
    switch (gdk_scroll_event_get_direction(event)) {
    case GDK_SCROLL_UP:
        dy = -1;
        break;
    case GDK_SCROLL_DOWN:
        dy = 1;
        break;
    case GDK_SCROLL_LEFT:
        dx = -1;
        break;
    case GDK_SCROLL_RIGHT:
        dx = 1;
        break;
    case GDK_SCROLL_SMOOTH:
        gdk_scroll_event_get_deltas(event, &dx, &dy);
        break;
    }
    if (dx == 0 && dy == 0)
        return GDK_EVENT_PROPAGATE;
    // Shift turns the wheel's movement sideways, as GTK's scroll views take it.
    const bool shifted = (gdk_event_get_modifier_state(event) & GDK_SHIFT_MASK) != 0;
    const bool across = shifted || std::abs(dx) > std::abs(dy);
    for (auto& [wheel, flags] : sideways->own)
        gtk_event_controller_scroll_set_flags(wheel, across ? flags : GTK_EVENT_CONTROLLER_SCROLL_NONE);
    return GDK_EVENT_PROPAGATE;
}

} // namespace

void scrollOnlySideways(Gtk::ScrolledWindow& scroll)
{
    GtkEventController* watch = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(watch, GTK_PHASE_CAPTURE);
    g_signal_connect_data(watch, "event", G_CALLBACK(decide), new Sideways,
        +[](gpointer data, GClosure*) { delete static_cast<Sideways*>(data); }, GConnectFlags(0));
    gtk_widget_add_controller(GTK_WIDGET(scroll.gobj()), watch);
}

} // namespace vimek::gtk
