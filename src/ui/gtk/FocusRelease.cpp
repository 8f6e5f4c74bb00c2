/*
 * Clears the root's focus only when it is the widget itself or a descendant; an unrooted widget is
 * left alone.
 */
#include "ui/gtk/FocusRelease.h"

#include <gtkmm/root.h>

namespace vimek::gtk {

void releaseFocusWithin(Gtk::Widget& widget)
{
    auto* root = widget.get_root();
    if (!root)
        return;
    auto* focus = root->get_focus();
    if (focus && (focus == &widget || focus->is_ancestor(widget)))
        root->unset_focus();
}

} // namespace vimek::gtk
