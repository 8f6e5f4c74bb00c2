/*
 * Starts GTK once per test process and gives sidebar tests a model window, a real window and
 * helpers that drive the main loop by hand. No application loop runs here, so widget changes that
 * GTK puts off, such as mapping and layout, take effect only while runUntil() or settle() iterates
 * the default context. A test first fills the model through add(), then calls show(), and only
 * after that may it ask row() for a tab's widget.
 */
#pragma once

#include "../../model/BrowserFixture.h"
#include "TempDir.h"
#include "sidebar/gtk/Column.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>

namespace vimek::test {

inline void ensureGtk()
{
    // The initialiser of a function-local static runs once, so further calls from later fixtures
    // do nothing.
    static bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    (void)started;
}

// Runs the main loop until `done` holds or `seconds` of real time pass.
inline bool runUntil(const std::function<bool()>& done, double seconds = 5)
{
    auto context = Glib::MainContext::get_default();
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // iteration(false) returns at once when nothing is pending, so the deadline is still
        // checked; the 1 ms sleep keeps an idle wait from spinning.
        if (!context->iteration(false))
            g_usleep(1000);
    }
    return true;
}

inline void settle(double seconds = 0.2)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The extra second keeps runUntil's own deadline from ending the wait before `end` is reached.
    runUntil([&] { return std::chrono::steady_clock::now() > end; }, seconds + 1);
}

// A real window holding the column of a window model whose tabs have fake pages.
class SidebarGtkFixture : public BrowserFixture {
protected:
    ~SidebarGtkFixture() override
    {
        // The column was built on *b and sits in the window, so it is taken out and destroyed
        // while both are still alive.
        window.unset_child();
        column.reset();
        window.destroy();
    }

    Tab& add(const std::string& url, const std::string& title = {}, bool pinned = false)
    {
        TabRecord r = record(b->activeSpaceID(), url, pinned);
        r.title = title;
        if (pinned)
            r.homeURL = url;
        Tab& t = b->openTab(b->makeTab(r));
        b->changed();
        return t;
    }
    void show(int width = 260, int height = 640)
    {
        column = std::make_unique<Column>(*b);
        window.set_default_size(width, height);
        window.set_child(*column);
        window.present();
        // A failed ASSERT returns from show() alone; the test body that called it goes on.
        ASSERT_TRUE(runUntil([&] { return column->get_mapped() && column->get_width() > 0; }));
    }
    TabRow& row(const Tab& t)
    {
        TabRow* r = column->activePage()->row(t.id());
        EXPECT_TRUE(r);
        return *r;
    }

    // GTK starts before any widget member is made.
    struct GtkStarted {
        GtkStarted() { ensureGtk(); }
    } gtkStarted;
    ScopedProfile profileRoot;
    std::shared_ptr<Browser> b = open();
    Gtk::Window window;
    std::unique_ptr<Column> column;
};

} // namespace vimek::test
