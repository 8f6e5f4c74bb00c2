#pragma once

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/settings.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>

namespace vimek::test {

// GTK is started once for the test binary, on the display the test script provides.
inline void ensureGtk()
{
    static bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    (void)started;
}

// Runs the main loop until `done` holds or `seconds` pass; says whether it held.
inline bool runUntil(const std::function<bool()>& done, double seconds = 5)
{
    auto context = Glib::MainContext::get_default();
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        context->iteration(false);
        if (!context->pending())
            g_usleep(1000);
    }
    return true;
}

// What `value()` gives once it equals `expected`, or when `seconds` have passed: for checking
// a state the toolkit reaches some frames later without guessing how many, as in
// EXPECT_EQ(eventually([&] { return w.get_width(); }, 76), 76).
template <typename Value, typename T>
auto eventually(const Value& value, const T& expected, double seconds = 20)
{
    runUntil([&] { return value() == expected; }, seconds);
    return value();
}

inline void runFor(double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    runUntil([&] { return std::chrono::steady_clock::now() > end; }, seconds + 1);
}

// Shows `window` and waits until `widget` has been given its size.
inline bool showAndLayOut(Gtk::Window& window, Gtk::Widget& widget)
{
    window.present();
    return runUntil([&] { return widget.get_mapped() && widget.get_width() > 0; });
}

// Turns the desktop's animations on or off for the life of the object.
class ScopedAnimations {
public:
    explicit ScopedAnimations(bool enabled)
    {
        auto settings = Gtk::Settings::get_default();
        m_saved = settings->property_gtk_enable_animations().get_value();
        settings->property_gtk_enable_animations().set_value(enabled);
    }
    ~ScopedAnimations() { Gtk::Settings::get_default()->property_gtk_enable_animations().set_value(m_saved); }

private:
    bool m_saved;
};

} // namespace vimek::test
