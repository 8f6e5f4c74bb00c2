/*
 * Offers each key press in a window to the page whose web view has the focus, before other widgets
 * see it. If the page claims the key, it is forwarded to the view and goes no further; otherwise
 * it travels on as usual.
 */
#include "tab/gtk/PageKeyRouting.h"

#include "tab/NavigationRequest.h"
#include "tab/gtk/WebKitPage.h"

#include <webkit/webkit.h>

namespace vimek {

namespace {

unsigned keyModifiersOf(GdkModifierType state)
{
    unsigned m = 0;
    if (state & GDK_SHIFT_MASK)
        m |= KeyModifiers::Shift;
    if (state & GDK_CONTROL_MASK)
        m |= KeyModifiers::Control;
    if (state & GDK_ALT_MASK)
        m |= KeyModifiers::Alt;
    if (state & GDK_SUPER_MASK)
        m |= KeyModifiers::Super;
    return m;
}

// The web view that has the window's focus, itself or through one of its parts.
WebKitWebView* focusedView(GtkWindow* window)
{
    for (GtkWidget* w = gtk_root_get_focus(GTK_ROOT(window)); w; w = gtk_widget_get_parent(w))
        if (WEBKIT_IS_WEB_VIEW(w))
            return WEBKIT_WEB_VIEW(w);
    return nullptr;
}

gboolean keyPressed(GtkEventControllerKey* controller, guint keyval, guint, GdkModifierType state, gpointer window)
{
    WebKitWebView* view = focusedView(GTK_WINDOW(window));
    WebKitPage* page = WebKitPage::forView(view);
    if (!page || !page->pageTakesKey)
        return FALSE;
    // Shift turns "t" into "T"; lowering gives the page one spelling, and Shift is still reported
    // in the modifiers.
    gunichar c = gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
    // Keys without a character, such as the arrows, give 0 and are never offered.
    if (!c)
        return FALSE;
    // The conversion writes at most six bytes and no terminator, so the zero filling ends the
    // string.
    char text[8] = {};
    g_unichar_to_utf8(c, text);
    if (!page->pageTakesKey(keyModifiersOf(state), text))
        return FALSE;
    gtk_event_controller_key_forward(controller, GTK_WIDGET(view));
    return TRUE;
}

} // namespace

void routePageKeys(GtkWindow* window)
{
    GtkEventController* controller = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
    g_signal_connect(controller, "key-pressed", G_CALLBACK(keyPressed), window);
    // The window takes ownership of the controller, so it is not released here.
    gtk_widget_add_controller(GTK_WIDGET(window), controller);
}

} // namespace vimek
