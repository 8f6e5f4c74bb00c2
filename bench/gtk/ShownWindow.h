#pragma once

// What the view benchmarks share: the toolkit started once on the display they run under,
// drawing with the renderer the browser itself would pick there, and a shown window that
// times a child from being built to the frame that first paints it.
#include "app/gtk/ToolkitRendering.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/snapshot.h>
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

// The seconds the main loop has spent waiting in poll since the program began. The frame
// clock starts each frame on a fixed beat, a display refresh after the one before, so the
// wall time from a change to the frame that shows it holds a wait of up to one refresh
// that depends on where in the beat the change fell, not on the view. The wall time less
// the time spent waiting is the work: building, any idle callbacks, layout and paint.
class PollClock {
public:
    static void install()
    {
        static bool installed = [] {
            g_main_context_set_poll_func(g_main_context_default(), &PollClock::poll);
            return true;
        }();
        (void)installed;
    }
    static double waited() { return s_waited; }

private:
    static gint poll(GPollFD* fds, guint count, gint timeout)
    {
        auto start = std::chrono::steady_clock::now();
        gint result = g_poll(fds, count, timeout);
        s_waited += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result;
    }
    static inline double s_waited = 0;
};

// Work done between two moments: the wall time less the main loop's waits in between.
class WorkClock {
public:
    WorkClock()
        : m_start(std::chrono::steady_clock::now())
        , m_waited(PollClock::waited())
    {
        PollClock::install();
    }
    double seconds() const
    {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        return wall - (PollClock::waited() - m_waited);
    }

private:
    std::chrono::steady_clock::time_point m_start;
    double m_waited;
};

// Runs what the main loop has ready, without waiting.
inline void runPending()
{
    auto context = Glib::MainContext::get_default();
    while (context->iteration(false)) {
    }
}

// A window-filling colour that shares no part of its drawing with any view, for a window to
// show between two timed children.
class Curtain : public Gtk::Widget {
public:
    Curtain()
        : Glib::ObjectBase("VimekBenchCurtain")
    {
        set_hexpand(true);
        set_vexpand(true);
    }

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override
    {
        GdkRGBA colour = {1, 0, 1, 1};
        graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(get_width()), static_cast<float>(get_height()));
        gtk_snapshot_append_color(snapshot->gobj(), &colour, &bounds);
    }
};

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

    // With fresh frames, each timed child replaces a curtain over the whole window, so its
    // first frame repaints the whole window, as the first frame of a window just shown does.
    // Without, the toolkit repaints only where the frame differs from the one before, which
    // was the bare window: a child that leaves most of the window bare repaints only its own
    // parts, one that fills the window with a backdrop repaints all of it.
    void setFreshFrames(bool fresh) { m_fresh = fresh; }

    // The work of the last timed child until its frame painted, without the frame clock's
    // wait for its beat (see PollClock).
    double lastWorkSeconds() const { return m_work; }

    // False when the window never got on screen.
    bool shown() const { return m_clock != nullptr; }
    Gtk::Window& window() { return m_window; }

    // Builds a child with `make`, puts it in the window and gives the seconds until the frame
    // that paints it. `painted`, when given, runs then, untimed, before the child goes.
    double firstFrame(const std::function<Gtk::Widget*()>& make, const std::function<void()>& painted = {})
    {
        drawCurtain();
        auto start = std::chrono::steady_clock::now();
        WorkClock work;
        Gtk::Widget* child = make();
        m_window.set_child(*child);
        double seconds = secondsUntilPainted(start, painted, &work);
        m_window.unset_child();
        runPending();
        return seconds;
    }

    // The same for a child made of the toolkit's own objects, which the window takes.
    double firstFrameOf(const std::function<GtkWidget*()>& make, const std::function<void()>& painted = {})
    {
        drawCurtain();
        auto start = std::chrono::steady_clock::now();
        WorkClock work;
        GtkWidget* child = make();
        gtk_window_set_child(m_window.gobj(), child);
        double seconds = secondsUntilPainted(start, painted, &work);
        gtk_window_set_child(m_window.gobj(), nullptr);
        runPending();
        return seconds;
    }

private:
    // With fresh frames, the window shows the curtain until the next child takes its place,
    // and rests a frame's time after painting it: the frame clock paces each frame a
    // display refresh after the one before, and how much of that wait a timed child would
    // sit through would depend on what came before it instead of on the child.
    void drawCurtain()
    {
        if (!m_fresh)
            return;
        m_window.set_child(m_curtain);
        secondsUntilPainted(std::chrono::steady_clock::now(), {});
        bool rested = false;
        auto rest = Glib::signal_timeout().connect([&rested] {
            rested = true;
            return false;
        }, restMs);
        while (!rested)
            Glib::MainContext::get_default()->iteration(true);
        runPending();
    }

    // More than one refresh of any display the benchmarks run on.
    static constexpr unsigned restMs = 40;

    // Runs the main loop until the window's next frame has painted, then `painted`.
    double secondsUntilPainted(std::chrono::steady_clock::time_point start, const std::function<void()>& painted,
        const WorkClock* work = nullptr)
    {
        m_painted = false;
        auto deadline = start + std::chrono::seconds(5);
        while (!m_painted && std::chrono::steady_clock::now() < deadline)
            Glib::MainContext::get_default()->iteration(true);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (work)
            m_work = work->seconds();
        if (painted)
            painted();
        return seconds;
    }

    Gtk::Window m_window;
    Curtain m_curtain;
    bool m_fresh = false;
    GdkFrameClock* m_clock = nullptr;
    gulong m_handler = 0;
    bool m_painted = false;
    double m_work = 0;
};

} // namespace vimek::bench
