#include "ui/gtk/SheetKeyboard.h"

#include "ui/gtk/TabHandOff.h"

#include <glibmm/main.h>

#include <utility>

#include <gtk/gtk.h>

namespace vimek::gtk {

namespace {

GtkWidget* focusOf(GtkWidget* widget)
{
    GtkRoot* root = gtk_widget_get_root(widget);
    return root ? gtk_root_get_focus(root) : nullptr;
}

} // namespace

SheetKeyboard::SheetKeyboard(Gtk::Widget& sheet, Gtk::Widget& card)
    : m_sheet(sheet)
    , m_card(card)
{
    // In the bubble phase Tab comes here only when the focused control did not use it
    // (a page inside the card moves through its own links first).
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            const int step = tabStep(key, state);
            return step != 0 && cycle(step > 0);
        },
        false);
    m_card.add_controller(keys);
}

SheetKeyboard::~SheetKeyboard()
{
    m_settle.disconnect();
    m_pull.disconnect();
    if (m_window && m_focusWatch)
        g_signal_handler_disconnect(m_window, m_focusWatch);
    if (m_window && m_guard)
        gtk_widget_remove_controller(m_window, GTK_EVENT_CONTROLLER(m_guard->gobj()));
    forgetBefore();
}

bool SheetKeyboard::holds(GtkWidget* focus) const
{
    return focus && (focus == m_sheet.gobj() || gtk_widget_is_ancestor(focus, GTK_WIDGET(m_sheet.gobj())));
}

void SheetKeyboard::forgetBefore()
{
    if (m_before)
        g_object_remove_weak_pointer(G_OBJECT(m_before), reinterpret_cast<gpointer*>(&m_before));
    m_before = nullptr;
}

bool SheetKeyboard::cycle(bool forward)
{
    const auto direction = forward ? GTK_DIR_TAB_FORWARD : GTK_DIR_TAB_BACKWARD;
    auto* card = GTK_WIDGET(m_card.gobj());
    if (holds(focusOf(card)) && gtk_widget_child_focus(card, direction))
        return true;
    // Past the last control: start again from the first, never on the window behind.
    for (GtkWidget* widget = card; widget;) {
        GtkWidget* next = gtk_widget_get_focus_child(widget);
        gtk_widget_set_focus_child(widget, nullptr);
        widget = next;
    }
    gtk_widget_child_focus(card, direction);
    return true;
}

void SheetKeyboard::focusMoved()
{
    GtkWidget* focus = focusOf(GTK_WIDGET(m_sheet.gobj()));
    const bool inside = holds(focus) && seenControl(focus);
    const bool wasInside = std::exchange(m_wasInside, inside);
    if (inside || !wasInside || m_lastTab == 0 || !m_start)
        return;
    // A web page in the card hands the keyboard on to the window when Tab goes past its
    // last link (or Shift+Tab before its first), with no key event the card could take:
    // the keyboard goes round to the card's other end instead of behind the backdrop. A
    // question laid over the whole window keeps the keyboard it takes.
    GtkWidget* behind = gtk_widget_get_parent(GTK_WIDGET(m_sheet.gobj()));
    if (focus && !holds(focus) && !(behind && gtk_widget_is_ancestor(focus, behind)))
        return;
    const bool forward = m_lastTab > 0;
    m_pull.disconnect();
    m_pull = Glib::signal_idle().connect([this, forward] {
        GtkWidget* now = focusOf(GTK_WIDGET(m_sheet.gobj()));
        if (m_start && !(holds(now) && seenControl(now)))
            cycle(forward);
        return false;
    });
}

void SheetKeyboard::opened(Gtk::Widget& start)
{
    m_start = &start;
    GtkWidget* focus = focusOf(GTK_WIDGET(m_sheet.gobj()));
    if (!holds(focus)) {
        forgetBefore();
        m_before = focus;
        if (m_before)
            g_object_add_weak_pointer(G_OBJECT(m_before), reinterpret_cast<gpointer*>(&m_before));
    }
    start.grab_focus();
    auto* window = GTK_WIDGET(gtk_widget_get_root(GTK_WIDGET(m_sheet.gobj())));
    if (window && !m_guard) {
        m_window = window;
        m_guard = Gtk::EventControllerKey::create();
        m_guard->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
        m_guard->signal_key_pressed().connect(
            [this](guint key, guint, Gdk::ModifierType state) {
                m_lastTab = tabStep(key, state);
                GtkWidget* focus = focusOf(GTK_WIDGET(m_sheet.gobj()));
                // Only the keyboard behind the backdrop is brought back: a question laid
                // over the whole window, sheet included, keeps its own.
                GtkWidget* behind = gtk_widget_get_parent(GTK_WIDGET(m_sheet.gobj()));
                const bool isBehind = !focus || (behind && gtk_widget_is_ancestor(focus, behind) && !holds(focus));
                if (!isBehind || !m_start)
                    return false;
                // The key was meant for the sheet: it brings the keyboard there and does
                // nothing behind the backdrop.
                m_start->grab_focus();
                return true;
            },
            false);
        gtk_widget_add_controller(window, GTK_EVENT_CONTROLLER(g_object_ref(m_guard->gobj())));
        m_focusWatch = g_signal_connect_swapped(window, "notify::focus-widget",
            G_CALLBACK(+[](SheetKeyboard* self) { self->focusMoved(); }), this);
    }
    m_lastTab = 0;
    m_wasInside = holds(focusOf(GTK_WIDGET(m_sheet.gobj())));
    // What opened the sheet (the palette, a menu) may give the keyboard back to the page
    // as it closes, just after.
    m_settle.disconnect();
    m_settle = Glib::signal_idle().connect([this] {
        if (m_start && !holds(focusOf(GTK_WIDGET(m_sheet.gobj()))))
            m_start->grab_focus();
        return false;
    });
}

bool SheetKeyboard::closed()
{
    m_settle.disconnect();
    m_pull.disconnect();
    if (m_window && m_focusWatch)
        g_signal_handler_disconnect(m_window, m_focusWatch);
    m_focusWatch = 0;
    if (m_window && m_guard)
        gtk_widget_remove_controller(m_window, GTK_EVENT_CONTROLLER(m_guard->gobj()));
    m_guard.reset();
    m_window = nullptr;
    m_start = nullptr;
    GtkWidget* focus = focusOf(GTK_WIDGET(m_sheet.gobj()));
    // The keyboard goes back to where it was unless the action that closed the sheet sent
    // it elsewhere.
    // A page in the card taken out of the window as the sheet closes may still be named
    // the focus then, with no window of its own any more.
    const bool lost = !focus || holds(focus) || !gtk_widget_is_visible(focus)
        || gtk_widget_get_root(focus) != gtk_widget_get_root(GTK_WIDGET(m_sheet.gobj()));
    bool placed = !lost;
    if (lost && m_before && gtk_widget_get_root(m_before) && gtk_widget_is_visible(m_before)
        && gtk_widget_get_native(m_before) == GTK_NATIVE(gtk_widget_get_root(m_before)))
        placed = gtk_widget_grab_focus(m_before);
    forgetBefore();
    return placed;
}

} // namespace vimek::gtk
