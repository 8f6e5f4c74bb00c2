#pragma once

// What the view benchmarks share: the toolkit started once on the display they run under,
// drawing with the renderer the browser itself would pick there, and a shown window that
// times a child from being built to the frame that first paints it.
#include "app/gtk/ToolkitRendering.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>

namespace vimek::bench {

// False when there is no display to draw on. The renderer is chosen as the browser chooses
// it (cairo where the only GL is a CPU rasteriser): a GL renderer the browser never uses
// there would time its shader compiles on a CPU instead of the page.
inline bool startGtk()
{
    static bool started = [] {
        gtk::skipGLWithoutGraphicsDevice();
        if (!gtk_init_check())
            return false;
        Gtk::init_gtkmm_internals();
        const char* user = g_getenv("GSK_RENDERER");
        auto choice = chooseRendering(user ? std::optional<std::string_view>(user) : std::nullopt, gtk::displayGLRenderer());
        if (choice.toolkitRenderer)
            g_setenv("GSK_RENDERER", choice.toolkitRenderer->c_str(), TRUE);
        return true;
    }();
    return started;
}

// Runs what the main loop has ready, without waiting.
inline void runPending()
{
    auto context = Glib::MainContext::get_default();
    while (context->iteration(false)) {
    }
}

class ShownWindow {
public:
    ShownWindow(int width, int height)
    {
        m_window.set_default_size(width, height);
        m_window.present();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!(m_clock = gtk_widget_get_frame_clock(GTK_WIDGET(m_window.gobj()))) && std::chrono::steady_clock::now() < end)
            Glib::MainContext::get_default()->iteration(true);
        if (!m_clock)
            return;
        runPending();
        m_handler = g_signal_connect(m_clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer flag) {
            *static_cast<bool*>(flag) = true;
        }), &m_painted);
    }
    ~ShownWindow()
    {
        if (m_clock)
            g_signal_handler_disconnect(m_clock, m_handler);
        m_window.destroy();
        runPending();
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    // False when the window never got on screen.
    bool shown() const { return m_clock != nullptr; }
    Gtk::Window& window() { return m_window; }

    // Builds a child with `make`, puts it in the window and gives the seconds until the frame
    // that paints it. `painted`, when given, runs then, untimed, before the child goes.
    double firstFrame(const std::function<Gtk::Widget*()>& make, const std::function<void()>& painted = {})
    {
        auto start = std::chrono::steady_clock::now();
        Gtk::Widget* child = make();
        m_window.set_child(*child);
        double seconds = secondsUntilPainted(start, painted);
        m_window.unset_child();
        runPending();
        return seconds;
    }

    // The same for a child made of the toolkit's own objects, which the window takes.
    double firstFrameOf(const std::function<GtkWidget*()>& make, const std::function<void()>& painted = {})
    {
        auto start = std::chrono::steady_clock::now();
        GtkWidget* child = make();
        gtk_window_set_child(m_window.gobj(), child);
        double seconds = secondsUntilPainted(start, painted);
        gtk_window_set_child(m_window.gobj(), nullptr);
        runPending();
        return seconds;
    }

private:
    // Runs the main loop until the window's next frame has painted, then `painted`.
    double secondsUntilPainted(std::chrono::steady_clock::time_point start, const std::function<void()>& painted)
    {
        m_painted = false;
        auto deadline = start + std::chrono::seconds(5);
        while (!m_painted && std::chrono::steady_clock::now() < deadline)
            Glib::MainContext::get_default()->iteration(true);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (painted)
            painted();
        return seconds;
    }

    Gtk::Window m_window;
    GdkFrameClock* m_clock = nullptr;
    gulong m_handler = 0;
    bool m_painted = false;
};

} // namespace vimek::bench
