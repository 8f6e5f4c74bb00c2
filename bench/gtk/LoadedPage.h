#pragma once

// A real engine page in a shown 1280 × 900 window with its HTML loaded, for the benchmarks
// that time the browser's work on a page against the engine's own (under xvfb-run -a).
#include "tab/gtk/WebKitPage.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <string>

namespace vimek::bench {

// Runs the main loop until `done` turns true.
inline void spinUntil(const bool& done)
{
    while (!done)
        g_main_context_iteration(nullptr, TRUE);
}

struct LoadedPage {
    WebKitPage page{WebKitPageOptions{}};
    GtkWidget* window = nullptr;

    explicit LoadedPage(const std::string& html)
    {
        window = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(window), 1280, 900);
        gtk_window_set_child(GTK_WINDOW(window), page.widget());
        gtk_window_present(GTK_WINDOW(window));
        bool loaded = false;
        auto c = page.finished.connect([&] { loaded = true; });
        page.loadHTML(html);
        spinUntil(loaded);
        c.disconnect();
    }
    ~LoadedPage() { gtk_window_destroy(GTK_WINDOW(window)); }
    LoadedPage(const LoadedPage&) = delete;
    LoadedPage& operator=(const LoadedPage&) = delete;
};

} // namespace vimek::bench
