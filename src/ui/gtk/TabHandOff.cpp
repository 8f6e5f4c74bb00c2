/*
 * Classifies Tab keys and tests whether a focused widget has any area.
 */
#include "ui/gtk/TabHandOff.h"

namespace vimek::gtk {

int tabStep(guint key, Gdk::ModifierType state)
{
    if ((state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK)) != Gdk::ModifierType {})
        return 0;
    if (key == GDK_KEY_Tab || key == GDK_KEY_KP_Tab)
        return 1;
    // Shift+Tab arrives as its own key value, so the Shift state needs no test.
    if (key == GDK_KEY_ISO_Left_Tab)
        return -1;
    return 0;
}

bool seenControl(GtkWidget* focus)
{
    return focus && gtk_widget_get_width(focus) > 0 && gtk_widget_get_height(focus) > 0;
}

} // namespace vimek::gtk
