#include "agent/server/gtk/OffscreenStage.h"

#include "tab/gtk/WebKitPage.h"

#include <gtk/gtk.h>

namespace vimek {

void stagePageOffscreen(Page& page, std::function<void(std::function<void()> release)> ready)
{
    auto* engine = dynamic_cast<WebKitPage*>(&page);
    GtkWidget* view = engine ? engine->widget() : nullptr;
    if (!view || gtk_widget_get_parent(view)) {
        ready({});
        return;
    }
    GtkWidget* window = gtk_window_new();
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    gtk_widget_set_opacity(window, 0);
    // The page keeps its own reference to the view, so taking it out again never
    // destroys it.
    gtk_window_set_child(GTK_WINDOW(window), view);
    gtk_window_present(GTK_WINDOW(window));
    // The window is named by a weak pointer: the program may close every window first.
    auto* handle = new GWeakRef;
    g_weak_ref_init(handle, window);
    ready([handle] {
        if (auto* shown = static_cast<GtkWidget*>(g_weak_ref_get(handle))) {
            gtk_window_set_child(GTK_WINDOW(shown), nullptr);
            gtk_window_destroy(GTK_WINDOW(shown));
            g_object_unref(shown);
        }
        g_weak_ref_clear(handle);
        delete handle;
    });
}

} // namespace vimek
