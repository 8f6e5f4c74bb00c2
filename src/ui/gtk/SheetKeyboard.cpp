#include "ui/gtk/SheetKeyboard.h"

#include <glibmm/main.h>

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
            if ((state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK)) != Gdk::ModifierType {})
                return false;
            if (key == GDK_KEY_Tab || key == GDK_KEY_KP_Tab)
                return cycle(true);
            if (key == GDK_KEY_ISO_Left_Tab)
                return cycle(false);
            return false;
        },
        false);
    m_card.add_controller(keys);
}

SheetKeyboard::~SheetKeyboard()
{
    m_settle.disconnect();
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
    if (gtk_widget_child_focus(card, direction))
        return true;
    // Past the last control: start again from the first, never on the window behind.
    for (GtkWidget* widget = focusOf(card); widget && widget != card; widget = gtk_widget_get_parent(widget))
        if (GtkWidget* parent = gtk_widget_get_parent(widget))
            gtk_widget_set_focus_child(parent, nullptr);
    gtk_widget_child_focus(card, direction);
    return true;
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
            [this](guint, guint, Gdk::ModifierType) {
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
    }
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
    if (m_window && m_guard)
        gtk_widget_remove_controller(m_window, GTK_EVENT_CONTROLLER(m_guard->gobj()));
    m_guard.reset();
    m_window = nullptr;
    m_start = nullptr;
    GtkWidget* focus = focusOf(GTK_WIDGET(m_sheet.gobj()));
    // The keyboard goes back to where it was unless the action that closed the sheet sent
    // it elsewhere.
    const bool lost = !focus || holds(focus) || !gtk_widget_is_visible(focus);
    bool placed = !lost;
    if (lost && m_before && gtk_widget_get_root(m_before) && gtk_widget_is_visible(m_before)
        && gtk_widget_get_native(m_before) == GTK_NATIVE(gtk_widget_get_root(m_before)))
        placed = gtk_widget_grab_focus(m_before);
    forgetBefore();
    return placed;
}

} // namespace vimek::gtk
