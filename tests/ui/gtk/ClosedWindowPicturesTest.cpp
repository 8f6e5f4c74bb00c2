// A window drawn after another closed shows its own drawing, not pictures the GL renderer
// kept of the closed one.
#include "GtkTestSupport.h"
#include "WidgetShot.h"

#include "ui/gtk/ClosedWindowPictures.h"

#include <gsk/gl/gskglrenderer.h>
#include <gtkmm/popover.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/window.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace vimek;
using namespace vimek::gtk;

namespace {

struct Colour {
    double r, g, b;
};
const Colour red{1, 0, 0};
const Colour blue{0, 0, 1};
const Colour green{0, 0.5, 0};

// A square of cells, each a cairo drawing of its own in one colour, as the browser's own
// drawn parts are: many alike, so that a window drawn next makes its parts where these were.
class Cells : public Gtk::Widget {
public:
    static constexpr int across = 12;
    static constexpr int cell = 20;

    explicit Cells(const Colour& colour)
        : m_colour(colour)
    {
    }

    void paint(const Colour& colour)
    {
        m_colour = colour;
        queue_draw();
    }

    // How many cells do not show `colour` where they are drawn now; the picture of them goes
    // to the build's screenshots as `name` when any does not.
    int otherThan(const Colour& colour, const std::string& name)
    {
        test::WidgetShot shot(*this);
        if (!shot.valid())
            return across * across;
        int other = 0;
        for (int i = 0; i < across * across; ++i) {
            const Color c = shot.at(i % across * cell + cell / 2, i / across * cell + cell / 2);
            if (std::abs(c.red - colour.r) > 0.1 || std::abs(c.green - colour.g) > 0.1 || std::abs(c.blue - colour.b) > 0.1)
                ++other;
        }
        if (other)
            shot.save(name);
        return other;
    }

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override
    {
        for (int i = 0; i < across * across; ++i) {
            auto cr = snapshot->append_cairo(Gdk::Rectangle(i % across * cell, i / across * cell, cell, cell));
            cr->set_source_rgb(m_colour.r, m_colour.g, m_colour.b);
            cr->paint();
        }
    }
    void measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override
    {
        minimum = natural = across * cell;
        minimumBaseline = naturalBaseline = -1;
    }

private:
    Colour m_colour;
};

// Does `change`, which shows `widget` or draws it anew, and waits for the first frame that
// draws it: that frame, and no later one, is where a closed window's pictures would show.
bool drawnAfter(Gtk::Widget& widget, const std::function<void()>& change)
{
    GtkWidget* native = GTK_WIDGET(gtk_widget_get_native(widget.gobj()));
    if (!native)
        return false;
    gtk_widget_realize(native);
    struct Watch {
        Gtk::Widget& widget;
        bool drawn = false;
    } watch{widget};
    GdkFrameClock* clock = gtk_widget_get_frame_clock(native);
    const gulong watching = g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](Watch* w) {
        w->drawn = w->drawn || (w->widget.get_mapped() && w->widget.get_width() > 0);
    }), &watch);
    change();
    const bool done = test::runUntil([&] { return watch.drawn; });
    g_signal_handler_disconnect(clock, watching);
    return done;
}

// Red cells in a window or popover of their own, closed once drawn, and the blue cells
// drawn next: in a window open all along (the popover's own), or in one opened after it
// when no other was open.
struct Closing {
    const char* what;
    std::function<void(Cells* openCells)> closeRed;
    bool drawnInANewWindow = false;
};

void PrintTo(const Closing& closing, std::ostream* out)
{
    *out << closing.what;
}

void closeAWindow(Cells*)
{
    Gtk::Window other;
    auto* redCells = Gtk::make_managed<Cells>(red);
    other.set_child(*redCells);
    ASSERT_TRUE(drawnAfter(*redCells, [&] { other.present(); }));
    other.destroy();
}

void closeAPopover(Cells* openCells)
{
    auto popover = std::make_unique<Gtk::Popover>();
    auto* redCells = Gtk::make_managed<Cells>(red);
    popover->set_child(*redCells);
    popover->set_parent(*openCells);
    popover->set_autohide(false);
    ASSERT_TRUE(drawnAfter(*redCells, [&] { popover->popup(); }));
    popover->unparent();
}

class ClosedWindowPictures : public testing::TestWithParam<Closing> {
protected:
    void SetUp() override { test::ensureGtk(); }
};

TEST_P(ClosedWindowPictures, the_window_drawn_next_shows_its_own_drawing)
{
    const Closing& closing = GetParam();
    std::optional<Gtk::Window> open;
    Cells* next = nullptr;
    if (!closing.drawnInANewWindow) {
        next = Gtk::make_managed<Cells>(green);
        open.emplace().set_child(*next);
        ASSERT_TRUE(drawnAfter(*next, [&] { open->present(); }));
    }
    closing.closeRed(next);
    ASSERT_FALSE(HasFatalFailure());
    if (next) {
        ASSERT_TRUE(drawnAfter(*next, [&] { next->paint(blue); }));
    } else {
        next = Gtk::make_managed<Cells>(blue);
        open.emplace().set_child(*next);
        ASSERT_TRUE(drawnAfter(*next, [&] { open->present(); }));
    }
    // The renderer the browser draws with on a machine with a graphics card; the cairo
    // renderer keeps no pictures, and would pass this test whatever the browser did.
    ASSERT_TRUE(GSK_IS_GL_RENDERER(gtk_native_get_renderer(GTK_NATIVE(open->gobj()))))
        << "the tests' display draws with GL";
    EXPECT_EQ(next->otherThan(blue, std::string("closed-window-pictures-") + closing.what), 0);
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosedWindowPictures,
    testing::Values(Closing{"AWindowThenOneOpenAllAlong", closeAWindow},
        Closing{"TheOnlyWindowThenANewOne", closeAWindow, true},
        Closing{"APopoverThenItsWindow", closeAPopover}),
    [](const testing::TestParamInfo<Closing>& info) { return std::string(info.param.what); });

} // namespace
