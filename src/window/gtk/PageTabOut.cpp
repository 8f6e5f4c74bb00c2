#include "window/gtk/PageTabOut.h"

#include "ui/gtk/TabHandOff.h"

#include <glibmm/main.h>

#include <gtk/gtk.h>

namespace vimek::gtk {

namespace {

// The child of `host` that holds `widget`: the web view itself.
GtkWidget* viewHolding(GtkWidget* widget, GtkWidget* host)
{
    while (widget && gtk_widget_get_parent(widget) != host)
        widget = gtk_widget_get_parent(widget);
    return widget;
}

} // namespace

PageTabOut::PageTabOut(Gtk::Widget& host)
    : m_host(host)
{
    // The window's Tab keys are read before any control sees them: the page hands the
    // keyboard on a moment after the key, once it has no control left in that direction.
    m_keys = Gtk::EventControllerKey::create();
    m_keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    m_keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            m_lastTab = tabStep(key, state);
            return false;
        },
        false);
    // Only a page on the screen can be tabbed through.
    m_mapped = m_host.signal_map().connect([this] { watch(GTK_WIDGET(gtk_widget_get_root(m_host.gobj()))); });
    m_unmapped = m_host.signal_unmap().connect([this] { forgetWindow(); });
}

PageTabOut::~PageTabOut()
{
    m_mapped.disconnect();
    m_unmapped.disconnect();
    m_moveOn.disconnect();
    forgetWindow();
}

void PageTabOut::watch(GtkWidget* window)
{
    if (window == m_window)
        return;
    forgetWindow();
    if (!window)
        return;
    m_window = window;
    g_object_add_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
    m_focusWatch = g_signal_connect_swapped(window, "notify::focus-widget",
        G_CALLBACK(+[](PageTabOut* self) { self->focusMoved(); }), this);
    gtk_widget_add_controller(window, GTK_EVENT_CONTROLLER(g_object_ref(m_keys->gobj())));
    m_lastTab = 0;
    m_wasInPage = inPage(gtk_root_get_focus(GTK_ROOT(window)));
}

void PageTabOut::forgetWindow()
{
    m_moveOn.disconnect();
    if (!m_window)
        return;
    g_signal_handler_disconnect(m_window, m_focusWatch);
    gtk_widget_remove_controller(m_window, GTK_EVENT_CONTROLLER(m_keys->gobj()));
    g_object_remove_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
    m_window = nullptr;
    m_focusWatch = 0;
}

bool PageTabOut::inPage(GtkWidget* focus) const
{
    return focus && gtk_widget_is_ancestor(focus, GTK_WIDGET(m_host.gobj()));
}

bool PageTabOut::lostInPage(GtkWidget* focus) const
{
    // The web view itself counts as seen also before its first layout, when it is as small
    // as its unseen part.
    return inPage(focus) && focus != viewHolding(focus, GTK_WIDGET(m_host.gobj())) && !seenControl(focus);
}

void PageTabOut::focusMoved()
{
    GtkWidget* focus = m_window ? gtk_root_get_focus(GTK_ROOT(m_window)) : nullptr;
    const bool lost = lostInPage(focus);
    const bool fromPage = m_wasInPage;
    m_wasInPage = inPage(focus) && !lost;
    if (!lost || m_lastTab == 0)
        return;
    const bool forward = m_lastTab > 0;
    m_lastTab = 0;
    // Moved on once the window has finished placing the keyboard where the page sent it.
    m_moveOn.disconnect();
    m_moveOn = Glib::signal_idle().connect([this, forward, fromPage] {
        moveOn(forward, fromPage);
        return false;
    });
}

void PageTabOut::moveOn(bool forward, bool fromPage)
{
    GtkWidget* focus = m_window ? gtk_root_get_focus(GTK_ROOT(m_window)) : nullptr;
    if (!lostInPage(focus))
        return;
    auto* host = GTK_WIDGET(m_host.gobj());
    GtkWidget* view = viewHolding(focus, host);
    if (!fromPage) {
        // Tab from the window's other controls came into the page: the page takes it.
        gtk_widget_grab_focus(view);
    } else {
        // The page handed the keyboard on. From the unseen control the window's own order
        // goes on to the control after the page, round to the window's first when the page
        // is last. Backwards it first meets the web view itself, which comes before its
        // parts: one step more leaves it.
        const auto direction = forward ? GTK_DIR_TAB_FORWARD : GTK_DIR_TAB_BACKWARD;
        gtk_widget_child_focus(m_window, direction);
        if (gtk_root_get_focus(GTK_ROOT(m_window)) == view)
            gtk_widget_child_focus(m_window, direction);
    }
    // The web view would remember its unseen part as where the keyboard was in it, and Tab
    // coming back into the page would land there again.
    GtkWidget* now = gtk_root_get_focus(GTK_ROOT(m_window));
    if (view && gtk_widget_get_focus_child(view) && !(now && now != view && gtk_widget_is_ancestor(now, view)))
        gtk_widget_set_focus_child(view, nullptr);
}

} // namespace vimek::gtk
