#include "window/gtk/WebHost.h"

#include "tab/Tab.h"

#include <gtkmm/eventcontrollerscroll.h>

#include <gtk/gtk.h>

#include <cmath>

namespace vimek::gtk {

WebHost::WebHost(const WindowContext& context)
    : m_context(context)
{
    set_hexpand(true);
    set_vexpand(true);

    // Taken in the capture phase, before the page's view sees the scroll, so a page that
    // listens for Ctrl+wheel itself hears nothing of it.
    auto scroll = Gtk::EventControllerScroll::create();
    scroll->set_flags(Gtk::EventControllerScroll::Flags::VERTICAL);
    scroll->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    scroll->signal_scroll().connect(
        [this, controller = scroll.get()](double, double dy) {
            const auto state = controller->get_current_event_state();
            if ((state & Gdk::ModifierType::CONTROL_MASK) != Gdk::ModifierType::CONTROL_MASK) {
                m_zoomScroll = 0;
                return false;
            }
            m_zoomScroll += dy;
            // Scrolling up (a negative delta) zooms in.
            const int steps = static_cast<int>(std::trunc(m_zoomScroll));
            if (steps != 0) {
                m_zoomScroll -= steps;
                const int direction = steps < 0 ? 1 : -1;
                for (int i = 0; i < std::abs(steps); ++i)
                    m_zoomSteps.emit(direction);
            }
            return true;
        },
        false);
    scroll->signal_scroll_end().connect([this] { m_zoomScroll = 0; });
    add_controller(scroll);
}

void WebHost::show(Tab* tab)
{
    if (tab)
        tab->load();
    Gtk::Widget* view = tab && tab->page() && m_context.pageWidget ? m_context.pageWidget(*tab->page()) : nullptr;
    // The common update (progress, title) finds the view already here and changes nothing.
    if (view && view->get_parent() == this)
        return;
    while (Gtk::Widget* child = get_first_child())
        remove(*child);
    if (!view)
        return;
    GtkWidget* raw = view->gobj();
    // The parent holds the view's only reference in GTK; keep one across the move so that
    // leaving the old host does not destroy it.
    g_object_ref(raw);
    if (GtkWidget* parent = gtk_widget_get_parent(raw)) {
        if (GTK_IS_BOX(parent))
            gtk_box_remove(GTK_BOX(parent), raw);
        else
            gtk_widget_unparent(raw);
    }
    view->set_hexpand(true);
    view->set_vexpand(true);
    append(*view);
    g_object_unref(raw);
}

} // namespace vimek::gtk
