#include "window/gtk/WebHost.h"

#include "tab/Tab.h"

#include <gtk/gtk.h>

namespace vimek::gtk {

WebHost::WebHost(const WindowContext& context)
    : m_context(context)
{
    set_hexpand(true);
    set_vexpand(true);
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
