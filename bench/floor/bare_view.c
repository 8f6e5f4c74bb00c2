/* The least a browser on WebKitGTK can do: one window, one web view a page, every page given
 * on the command line loaded at once, nothing else. bench/peers.py builds it and runs it
 * beside Vimek as the engine's floor for start-up and memory. */
#include <gtk/gtk.h>
#include <webkit/webkit.h>

static void activate(GtkApplication* app, gpointer data)
{
    char** urls = data;
    GtkWidget* window = gtk_application_window_new(app);
    gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
    GtkWidget* notebook = gtk_notebook_new();
    gtk_window_set_child(GTK_WINDOW(window), notebook);
    for (char** url = urls; *url; ++url) {
        GtkWidget* view = webkit_web_view_new();
        gtk_notebook_append_page(GTK_NOTEBOOK(notebook), view, NULL);
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), *url);
    }
    gtk_window_present(GTK_WINDOW(window));
}

int main(int argc, char** argv)
{
    GtkApplication* app = gtk_application_new(NULL, G_APPLICATION_NON_UNIQUE);
    g_signal_connect(app, "activate", G_CALLBACK(activate), argv + 1);
    int status = g_application_run(G_APPLICATION(app), 1, argv);
    g_object_unref(app);
    return status;
}
