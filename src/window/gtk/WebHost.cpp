#include "window/gtk/WebHost.h"

#include "tab/Tab.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerscroll.h>

#include <gtk/gtk.h>

#include <cmath>

namespace vimek::gtk {

namespace {

// Marks a page's view that had the window's keyboard when a host let it go: taking it out
// lets the keyboard go, and the host that shows the page next gives it back.
constexpr const char* keyboardMark = "vimek-had-keyboard";

void letGo(GtkWidget* view)
{
    GtkRoot* root = gtk_widget_get_root(view);
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (focus && (focus == view || gtk_widget_is_ancestor(focus, view)))
        g_object_set_data(G_OBJECT(view), keyboardMark, GINT_TO_POINTER(1));
}

} // namespace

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
    while (Gtk::Widget* child = get_first_child()) {
        letGo(child->gobj());
        remove(*child);
    }
    if (!view)
        return;
    GtkWidget* raw = view->gobj();
    // The parent holds the view's only reference in GTK; keep one across the move so that
    // leaving the old host does not destroy it.
    g_object_ref(raw);
    if (GtkWidget* parent = gtk_widget_get_parent(raw)) {
        letGo(raw);
        if (GTK_IS_BOX(parent))
            gtk_box_remove(GTK_BOX(parent), raw);
        else
            gtk_widget_unparent(raw);
    }
    view->set_hexpand(true);
    view->set_vexpand(true);
    append(*view);
    g_object_unref(raw);
    if (g_object_steal_data(G_OBJECT(raw), keyboardMark))
        keepKeyboard(raw);
}

void WebHost::keepKeyboard(GtkWidget* view)
{
    // Given back once the host is on the screen (a split view is built before it is shown,
    // and on a busy machine shown some frames later), and only while nothing else has taken
    // the keyboard meanwhile. It waits a second at most.
    m_keepKeyboard.disconnect();
    const gint64 until = g_get_monotonic_time() + G_USEC_PER_SEC;
    m_keepKeyboard = Glib::signal_idle().connect([this, view, until] {
        if (!get_first_child() || get_first_child()->gobj() != view)
            return false;
        GtkRoot* root = gtk_widget_get_root(view);
        if (!root || !gtk_widget_get_mapped(view))
            return g_get_monotonic_time() < until;
        // GTK 4.8 can still name the moved view, or a widget inside it or no longer shown,
        // as the window's focus while nothing has it: the keyboard is nowhere, and naming
        // it again would change nothing.
        GtkWidget* focus = gtk_root_get_focus(root);
        const bool elsewhere = focus && focus != view && !gtk_widget_is_ancestor(focus, view) && gtk_widget_get_mapped(focus);
        if (elsewhere)
            return false;
        gtk_root_set_focus(root, nullptr);
        gtk_widget_grab_focus(view);
        return false;
    });
}

} // namespace vimek::gtk
