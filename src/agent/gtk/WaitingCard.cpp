/*
 * Handles the keyboard around a card that waits for the user. When a card appears, the focused
 * widget is recorded on it as a weak reference and the focus moves to the card's target, provided
 * the user is with the agent. When the card is answered, a KeyboardReturn made while it still
 * holds the focus finds that record, and give() uses it once the card is gone. The record travels
 * as GObject data on the card widget, so the two halves share no other state.
 */
#include "agent/gtk/WaitingCard.h"

#include "tab/Tab.h"
#include "tab/gtk/WebKitPage.h"
#include "ui/gtk/Accessibility.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>

#include <webkit/webkit.h>

namespace vimek::gtk {

namespace {

// Whether the keyboard is where the user follows the run: nowhere yet, in the assistant
// panel that holds `card`, or in the page of the run's own tab.
bool userIsWithTheAgent(Gtk::Widget& card, const AgentRun& run)
{
    // Focus is read from the window that holds the card, so a focused widget in another window
    // counts as no focus here.
    GtkRoot* root = gtk_widget_get_root(card.gobj());
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (!focus)
        return true;
    for (Gtk::Widget* panel = card.get_parent(); panel; panel = panel->get_parent()) {
        if (panel->has_css_class("vimek-ai-panel")
            && (focus == panel->gobj() || gtk_widget_is_ancestor(focus, panel->gobj())))
            return true;
    }
    // The focused widget may lie inside a web view, so its ancestors are searched too. The first
    // view found decides: it must show the page of the run's tab, and a run without a tab or page
    // gives false.
    for (GtkWidget* at = focus; at; at = gtk_widget_get_parent(at)) {
        if (WEBKIT_IS_WEB_VIEW(at)) {
            Tab* tab = run.tab();
            return tab && tab->page() && static_cast<Page*>(WebKitPage::forView(WEBKIT_WEB_VIEW(at))) == tab->page();
        }
    }
    return false;
}

constexpr const char* keyboardBeforeKey = "vimek-keyboard-before";

// Destroy callback for the record: GObject runs it when the card is finalized or when a newer
// record replaces this one.
void freeWeakRef(gpointer data)
{
    auto* ref = static_cast<GWeakRef*>(data);
    g_weak_ref_clear(ref);
    g_free(ref);
}

// Remembers on `card` the widget that had the keyboard before the card took it.
void rememberKeyboardBefore(Gtk::Widget& card, GtkWidget* focus)
{
    // Allocated on the heap because a GWeakRef must stay at one address while it is in use. A null
    // `focus` is allowed and later reads back as null.
    auto* ref = g_new0(GWeakRef, 1);
    g_weak_ref_init(ref, focus);
    g_object_set_data_full(G_OBJECT(card.gobj()), keyboardBeforeKey, ref, freeWeakRef);
}

// Whether `widget` can take the keyboard in the window `root`.
bool canTakeKeyboard(GtkWidget* widget, GtkRoot* root)
{
    // The root test refuses a widget that was taken out of the window or moved to another one; the
    // mapped test refuses one that is hidden.
    return widget && gtk_widget_get_root(widget) == root && gtk_widget_get_mapped(widget)
        && gtk_widget_is_sensitive(widget);
}

} // namespace

void announceAsAlert(Gtk::Widget& card, const std::string& name)
{
    // GTK accepts a role only until the widget's accessible context is realized, so call this
    // while the card is being built.
    g_object_set(card.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_ALERT, nullptr);
    setAccessibleLabel(card, name);
}

void takeKeyboardFromUserWithTheAgent(Gtk::Widget& card, Gtk::Widget& target, std::weak_ptr<AgentRun> run)
{
    // Asked on the next turn of the main loop, when the card has been laid out and shown.
    Glib::signal_idle().connect_once(sigc::track_obj(
        [&card, &target, run] {
            // track_obj drops this callback if `card` or `target` is destroyed first, which keeps
            // both references valid here. The weak pointer lets the run end in the meantime.
            auto watched = run.lock();
            if (watched && card.get_mapped() && userIsWithTheAgent(card, *watched)) {
                GtkRoot* root = gtk_widget_get_root(card.gobj());
                // Must come before grab_focus(), or the record would name the card's own target
                // instead of the user's earlier place.
                rememberKeyboardBefore(card, root ? gtk_root_get_focus(root) : nullptr);
                target.grab_focus();
            }
        },
        card, target));
}

void dismissOnEscape(Gtk::Widget& card, std::function<void()> dismiss, CardReturn onReturn)
{
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [dismiss = std::move(dismiss), onReturn](guint key, guint, Gdk::ModifierType) {
            if (key == GDK_KEY_Escape) {
                dismiss();
                return true;
            }
            // Returning true stops the key from travelling further. With `Passes`, Return goes on
            // as usual.
            return onReturn == CardReturn::AnswersNothing && (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter);
        },
        false);
    card.add_controller(keys);
}

KeyboardReturn::KeyboardReturn(Gtk::Widget& holder)
{
    // Initialized before the early return below, because the destructor clears it in every case.
    g_weak_ref_init(&m_before, nullptr);
    GtkRoot* root = gtk_widget_get_root(holder.gobj());
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (!focus || !(focus == holder.gobj() || gtk_widget_is_ancestor(focus, holder.gobj())))
        return;
    // Set only when the focus is inside `holder`; a null `m_root` is how give() knows to leave the
    // keyboard alone.
    m_root = root;
    // Climbs from the focus and stops at the nearest card with a record. `holder` itself is not
    // examined, so the card has to be a descendant of it.
    for (GtkWidget* at = focus; at && at != holder.gobj(); at = gtk_widget_get_parent(at)) {
        if (auto* ref = static_cast<GWeakRef*>(g_object_get_data(G_OBJECT(at), keyboardBeforeKey))) {
            GObject* before = static_cast<GObject*>(g_weak_ref_get(ref));
            // g_weak_ref_get() returned a strong reference, so it is dropped again once the weak
            // one is set; this object must not keep the old widget alive.
            g_weak_ref_set(&m_before, before);
            if (before)
                g_object_unref(before);
            break;
        }
    }
}

KeyboardReturn::~KeyboardReturn()
{
    g_weak_ref_clear(&m_before);
}

void KeyboardReturn::give(Gtk::Widget* fallback)
{
    // A new card may have taken the keyboard already.
    if (!m_root || gtk_root_get_focus(m_root))
        return;
    GtkWidget* fallbackWidget = fallback ? fallback->gobj() : nullptr;
    GtkRoot* root = m_root;
    // The strong reference keeps the widget alive through the checks and the grab, and is released
    // at the end.
    auto* before = static_cast<GtkWidget*>(g_weak_ref_get(&m_before));
    if (canTakeKeyboard(before, root))
        gtk_widget_grab_focus(before);
    else if (canTakeKeyboard(fallbackWidget, root))
        gtk_widget_grab_focus(fallbackWidget);
    if (before)
        g_object_unref(before);
}

} // namespace vimek::gtk
