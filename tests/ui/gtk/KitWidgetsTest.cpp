/*
 * Tests the smaller widgets of the kit and the textures it paints, partly by their geometry and
 * partly by the pixels they produce. Widget tests put their subject in a themed box in a window,
 * wait for layout, and then read bounds, CSS classes or a picture of the widget. Texture tests
 * need no window and read pixels straight from the texture. Tests outside the fixture have to
 * start GTK themselves. Where something must not happen, the test first lets the main loop run for
 * a while, so that a late change would be seen.
 */
#include "GtkTestSupport.h"
#include "TempDir.h"
#include "WidgetShot.h"

#include "platform/ManualTimeSource.h"
#include "ui/AboutText.h"
#include "ui/gtk/AppIconPainter.h"
#include "ui/gtk/AppIconPicker.h"
#include "ui/gtk/BetaPill.h"
#include "ui/gtk/FieldSurface.h"
#include "ui/gtk/NoiseTexture.h"
#include "ui/gtk/LoopingAnimation.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Theme.h"
#include <gtkmm/drawingarea.h>
#include <gtkmm/window.h>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

// The number of the display server's next request, to tell whether code asked it anything.
// Declared here as Xlib and the toolkit declare them: their headers' names clash with the
// kit's in one unit.
extern "C" {
// C linkage makes these names resolve to the libraries' own functions. The compiler cannot compare
// the signatures with the real ones, so they have to be kept in agreement by hand.
struct _XDisplay;
unsigned long XNextRequest(struct _XDisplay* display);
struct _XDisplay* gdk_x11_display_get_xdisplay(GdkDisplay* display);
}

namespace {

// The pixels of a texture, unpremultiplied.
class TexturePixels {
public:
    explicit TexturePixels(const Glib::RefPtr<Gdk::Texture>& texture)
        : m_width(texture->get_width())
        , m_height(texture->get_height())
        , m_data(static_cast<size_t>(m_width) * m_height * 4)
    {
        // The download fills four bytes per pixel in rows without padding, so the stride is the
        // width times 4. A texture 256 px wide has rows of 1024 bytes.
        gdk_texture_download(texture->gobj(), m_data.data(), static_cast<gsize>(m_width) * 4);
    }
    Color at(int x, int y) const
    {
        // The coordinates are not checked against the size, so callers have to stay inside the
        // texture.
        const auto* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
        const double a = p[3] / 255.0;
        // On a little-endian machine the bytes lie as blue, green, red, alpha, with the colours
        // multiplied by alpha. Bytes 100, 50, 0, 128 give an alpha of about 0.5, a blue of 100/128
        // = 0.78 and a green of 0.39. A fully clear pixel has no colour to recover and would
        // divide by zero, so it is returned as all zeros.
        return a == 0 ? Color{0, 0, 0, 0} : Color{p[2] / 255.0 / a, p[1] / 255.0 / a, p[0] / 255.0 / a, a};
    }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    // Members are initialised in the order they are declared, and the buffer's size is computed
    // from these two, so they have to stay above it.
    int m_width, m_height;
    std::vector<std::uint8_t> m_data;
};

class Widgets : public testing::Test {
protected:
    void SetUp() override
    {
        test::ensureGtk();
        m_window = std::make_unique<Gtk::Window>();
        m_box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
        m_box->set_halign(Gtk::Align::START);
        m_box->set_valign(Gtk::Align::START);
        m_box->set_margin(10);
        m_window->set_child(*m_box);
        themed(*m_box, SchemeChoice::Light);
    }
    void TearDown() override { m_window->destroy(); }

    bool show(Gtk::Widget& widget) { return test::showAndLayOut(*m_window, widget); }

    std::unique_ptr<Gtk::Window> m_window;
    Gtk::Box* m_box = nullptr;
    test::TempDir m_folder;
    ManualTimeSource m_time;
    // Declared after the folder and the clock because its initialiser uses both.
    Settings m_settings{m_folder.path() / "settings.json", m_time};
};

bool selected(Gtk::Button* tile)
{
    return tile->has_css_class("vimek-selected");
}

} // namespace

TEST_F(Widgets, BetaPillKeepsItsSizeInATightRow)
{
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* name = Gtk::make_managed<Gtk::Label>("A product name that wants far more room than it gets");
    // Ellipsizing lets the label shrink far below its text. Without it the label's minimum width
    // would widen the row, and the pill would never be under pressure.
    name->set_ellipsize(Pango::EllipsizeMode::END);
    auto* pill = Gtk::make_managed<BetaPill>();
    row->append(*name);
    row->append(*pill);
    row->set_size_request(120, -1);
    m_box->append(*row);
    // The 120 px of the row plus the box's margin of 10 on each side.
    m_window->set_default_size(140, -1);
    ASSERT_TRUE(show(*pill));

    int minimum = 0, natural = 0, b1 = 0, b2 = 0;
    pill->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, b1, b2);
    graphene_rect_t bounds;
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(pill->gobj()), GTK_WIDGET(row->gobj()), &bounds));
    // The natural width comes from measure() and the actual one from the layout, so a squeezed
    // pill would show up as the smaller of the two.
    EXPECT_GE(bounds.size.width, natural) << "the pill is never squeezed";
    EXPECT_EQ(bounds.size.height, 17);
    EXPECT_EQ(pill->get_text(), "BETA");
    EXPECT_EQ(pill->get_tooltip_text(), betaPillHelp);
}

// Making a pill asks the display server nothing: a round trip to it for each pill held back
// the first frame of every view that shows one. Its help still shows as its tooltip and is
// its description for screen readers.
TEST_F(Widgets, BetaPillIsMadeWithoutWaitingForTheDisplay)
{
    auto* display = gdk_display_get_default();
    // The X11 call below is valid only for a display of this type, so on another backend the test
    // stops here.
    ASSERT_STREQ(G_OBJECT_TYPE_NAME(display), "GdkX11Display");
    auto* x = gdk_x11_display_get_xdisplay(display);
    const unsigned long before = XNextRequest(x);
    auto* pill = Gtk::make_managed<BetaPill>();
    // The counter moves on with every request made, so an unchanged number means the constructor
    // made none. Appending and showing come afterwards because they may make requests of their
    // own.
    EXPECT_EQ(XNextRequest(x), before);
    m_box->append(*pill);
    ASSERT_TRUE(show(*pill));
    EXPECT_EQ(pill->get_tooltip_text(), betaPillHelp);
    EXPECT_TRUE(pill->get_has_tooltip());
    EXPECT_TRUE(pill->get_visible());
}

TEST_F(Widgets, IconPickerShowsTheStoredChoice)
{
    struct Case {
        std::optional<std::string> stored;
        int selectedTile; // -1: none
    };
    const Case cases[] = {
        {std::nullopt, 0},
        {"pearl", 1},
        {"cobalt", 2},
        {"a-later-style", -1},
    };
    for (const auto& c : cases) {
        // All cases share one settings object, so the absent case has to remove the key or it
        // would see whatever was stored before it.
        if (c.stored)
            m_settings.set("appIcon", *c.stored);
        else
            m_settings.remove("appIcon");
        // A new picker for each case shows that the stored choice is read when the picker is made,
        // without any click or change signal.
        AppIconPicker picker(m_settings, [] {});
        ASSERT_EQ(picker.tiles().size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(selected(picker.tiles()[i]), i == c.selectedTile) << c.stored.value_or("(absent)") << " tile " << i;
    }
}

TEST_F(Widgets, PickingStoresTheStyleAndAppliesItEveryTime)
{
    int applied = 0;
    std::string storedWhenApplied;
    auto* picker = Gtk::make_managed<AppIconPicker>(m_settings, [&] {
        ++applied;
        // Reads the settings at the moment of the call. If the style were applied before it was
        // stored, this would still hold the old value.
        storedWhenApplied = m_settings.stringValue("appIcon");
    });
    m_box->append(*picker);
    ASSERT_TRUE(show(*picker));

    g_signal_emit_by_name(picker->tiles()[2]->gobj(), "clicked");
    EXPECT_EQ(m_settings.stringValue("appIcon"), "cobalt");
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(storedWhenApplied, "cobalt") << "the setting is written before the icon is applied";
    EXPECT_TRUE(selected(picker->tiles()[2]));
    EXPECT_FALSE(selected(picker->tiles()[0]));

    g_signal_emit_by_name(picker->tiles()[2]->gobj(), "clicked");
    EXPECT_EQ(applied, 2) << "picking the selected tile applies it again";

    // A change made elsewhere (another picker, the settings file) shows at once.
    m_settings.set("appIcon", "pearl");
    // The main loop has not run since the setting changed, so the picker has to update within the
    // set() call itself.
    EXPECT_TRUE(selected(picker->tiles()[1]));
    EXPECT_FALSE(selected(picker->tiles()[2]));
}

TEST(AppIconPainter, PlateMarkHoleAndGlowLandWhereTheGridSaysSo)
{
    test::ensureGtk();
    // At this size one pixel covers four grid units, so the point (128, 40) below lies at (512,
    // 160) on the grid.
    const int side = 256; // a quarter of the 1024 grid
    TexturePixels cobalt(appIconTexture("cobalt", side));
    ASSERT_EQ(cobalt.width(), side);
    EXPECT_LT(cobalt.at(2, 2).alpha, 0.05) << "the margin outside the plate stays clear";
    const Color plate = cobalt.at(128, 40);
    EXPECT_GT(plate.alpha, 0.99);
    EXPECT_GT(plate.blue, plate.red + 0.3) << "the cobalt plate is blue";
    const Color ring = cobalt.at(128 - 40, 128); // 160 units left of the centre: on the ring
    EXPECT_GT(test::luminance(ring), 0.8) << "the cobalt mark is near white";
    const Color hole = cobalt.at(128, 128);
    EXPECT_LT(test::luminance(hole), 0.6) << "the hole shows the plate through the mark";

    // An unknown style draws the iridescent plate and mark without the violet glow.
    TexturePixels iridescent(appIconTexture("iridescent", side));
    // The style without the glow serves as the reference: both textures are sampled at the same
    // points, so a difference between them comes from the glow and not from the plate.
    TexturePixels later(appIconTexture("a-later-style", side));
    const Color lit = iridescent.at(128, 200), unlit = later.at(128, 200);
    EXPECT_GT(lit.blue, unlit.blue + 0.05) << "the glow brightens the plate below the mark";
    const Color farLit = iridescent.at(40, 40), farUnlit = later.at(40, 40);
    EXPECT_NEAR(farLit.blue, farUnlit.blue, 0.02) << "beyond the glow's reach the two are the same";
}

TEST(NoiseTexture, OneGreyOpaqueTileForTheWholeRun)
{
    test::ensureGtk();
    auto tile = noiseTexture();
    ASSERT_TRUE(tile);
    // Comparing the two pointers checks that it is the same texture object, not just one with
    // equal pixels.
    EXPECT_EQ(noiseTexture(), tile) << "every window shows the same grain";
    TexturePixels pixels(tile);
    ASSERT_EQ(pixels.width(), 160);
    ASSERT_EQ(pixels.height(), 160);
    // The limits start the wrong way round, so that the first sample replaces both.
    double lowest = 1, highest = 0;
    // Steps of 7 and 5 take 23 rows of 32 samples, 736 in all, spread over the whole tile.
    for (int y = 0; y < 160; y += 7) {
        for (int x = 0; x < 160; x += 5) {
            const Color c = pixels.at(x, y);
            // With full alpha, unpremultiplying divides by exactly 1, which is why the grey
            // channels can be compared for equality below.
            ASSERT_EQ(c.alpha, 1);
            ASSERT_EQ(c.red, c.green);
            ASSERT_EQ(c.green, c.blue);
            lowest = std::min(lowest, c.red);
            highest = std::max(highest, c.red);
        }
    }
    EXPECT_GT(highest - lowest, 0.5) << "the levels spread over the whole range";
}

TEST_F(Widgets, FieldSurfaceShowsTheAccentOnlyWhenToldItIsFocused)
{
    auto* resting = Gtk::make_managed<FieldSurface>(15);
    auto* focused = Gtk::make_managed<FieldSurface>(15);
    focused->setFocused(FieldFocus::Focused);
    for (auto* surface : {resting, focused}) {
        surface->set_size_request(120, 30);
        m_box->append(*surface);
    }
    // Keyboard focus inside the resting surface does not light it up.
    auto* inner = Gtk::make_managed<Gtk::Button>("x");
    inner->add_css_class("vimek-chromeless");
    resting->append(*inner);
    ASSERT_TRUE(show(*focused));
    inner->grab_focus();
    // Lets a few frames pass after the focus change. A picture taken at once could miss a
    // highlight that appears only with the next drawing.
    test::runFor(0.1);

    test::WidgetShot restingShot(*resting), focusedShot(*focused);
    ASSERT_TRUE(restingShot.valid() && focusedShot.valid());
    // The middle of the left edge carries the line.
    const Color line = focusedShot.at(0, 15), plain = restingShot.at(0, 15);
    EXPECT_GT(line.blue, line.green + 0.15) << "the focused line is the accent";
    EXPECT_NEAR(plain.blue, plain.green, 0.05) << "the resting line is neutral";
    EXPECT_LT(restingShot.at(0, 0).alpha, 0.2) << "the corners are rounded by the radius";
}

TEST(LoopingAnimation, RedrawsEveryFrameUntilStoppedAndNeverWithoutMotion)
{
    using namespace vimek::test;
    ensureGtk();
    Gtk::Window window;
    Gtk::DrawingArea area;
    area.set_content_width(20);
    area.set_content_height(20);
    int draws = 0;
    area.set_draw_func([&](const Cairo::RefPtr<Cairo::Context>&, int, int) { ++draws; });
    window.set_child(area);
    ASSERT_TRUE(showAndLayOut(window, area));
    vimek::gtk::LoopingAnimation loop(area);
    {
        ScopedAnimations on(true);
        loop.setRunning(true);
        ASSERT_TRUE(loop.running());
        int before = draws;
        // A single redraw could come from something else, so three more have to follow from the
        // running loop.
        EXPECT_TRUE(runUntil([&] { return draws >= before + 3; }, 3)) << "a frame after a frame";
        EXPECT_GT(loop.elapsed(), 0);
        loop.setRunning(false);
        EXPECT_FALSE(loop.running());
        EXPECT_EQ(loop.elapsed(), 0);
        // Gives a frame that was already requested time to be drawn, so that the count taken next
        // is a settled one.
        runFor(0.1);
        int stopped = draws;
        runFor(0.2);
        EXPECT_EQ(draws, stopped) << "no redraws once stopped";

        loop.setRunning(true);
        // This override lies inside the first and ends before it, so the setting goes back to on
        // and then to what it was before the test.
        ScopedAnimations off(false);
        // Turned off by the desktop while it runs: the loop ends at its next frame.
        EXPECT_TRUE(runUntil([&] { return !loop.running(); }, 2));
        // With animations off a new start is refused at once, whereas the loop that was already
        // running ended only at a frame.
        loop.setRunning(true);
        EXPECT_FALSE(loop.running());
    }
    // The area is a local object and not owned by the window, so it is taken out before the two
    // are destroyed.
    window.unset_child();
}

// A settings row's title and hint share the width its control leaves: short text stays on
// one line, long text wraps inside that width, and the control keeps the trailing edge.
TEST_F(Widgets, RowTextTakesTheWidthItsControlLeavesAndWrapsOnlyWhenItMust)
{
    const struct {
        const char* hint;
        bool wraps;
    } cases[] = {
        {"Fits on one line.", false},
        {"A hint long enough that no row of this width could hold it on a single line, so it wraps "
         "onto a second and a third line under the title.",
            true},
    };
    for (const auto& c : cases) {
        auto* control = Gtk::make_managed<Gtk::Button>("Choose…");
        auto* row = Gtk::make_managed<Row>("Title", std::string(c.hint), *control);
        row->set_size_request(420, -1);
        m_box->append(*row);
        ASSERT_TRUE(show(*control));
        test::runFor(0.05);

        Gtk::Label* hint = nullptr;
        // Goes down through the first children until it meets a box whose last child is a label,
        // which is the hint under the title. If there is none, the pointer stays null and the
        // assertion below ends the test.
        for (Gtk::Widget* w = row->get_first_child(); w && !hint; w = w->get_first_child())
            if (auto* box = dynamic_cast<Gtk::Box*>(w))
                hint = dynamic_cast<Gtk::Label*>(box->get_last_child());
        ASSERT_NE(hint, nullptr);
        int oneLine = 0, natural = 0, b1 = 0, b2 = 0;
        hint->measure(Gtk::Orientation::VERTICAL, -1, oneLine, natural, b1, b2);
        // The height measured without a width limit stands for one line, so a hint given more
        // height than that has wrapped.
        EXPECT_EQ(hint->get_height() > oneLine, c.wraps) << c.hint;

        graphene_rect_t text, button;
        ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(hint->gobj()), GTK_WIDGET(row->gobj()), &text));
        ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(control->gobj()), GTK_WIDGET(row->gobj()), &button));
        EXPECT_LE(text.origin.x + text.size.width, button.origin.x) << c.hint;
        // The control may end at most 24 px before the row does: in a row 420 px wide its right
        // edge has to be at 396 or beyond.
        EXPECT_GE(button.origin.x + button.size.width, row->get_width() - 24) << c.hint;
        // Each case starts with an empty box, so the previous row cannot affect the layout of the
        // next.
        m_box->remove(*row);
    }
}
