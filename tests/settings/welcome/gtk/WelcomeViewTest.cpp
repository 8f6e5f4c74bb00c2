// The tour as drawn: every step in both schemes (pictures in build/screenshots for
// a person to look at), and the miniature window taking the colour picked.
#include "../../../ui/gtk/GtkTestSupport.h"
#include "../../../ui/gtk/WidgetShot.h"

#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/welcome/WelcomeLook.h"
#include "settings/welcome/gtk/WelcomePreview.h"
#include "settings/welcome/gtk/WelcomeStepHost.h"
#include "settings/welcome/gtk/WelcomeView.h"
#include "ui/gtk/Theme.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <gtkmm/box.h>
#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

class WelcomeViewFixture : public testing::Test {
protected:
    void SetUp() override { test::ensureGtk(); }

    WelcomeHooks hooks()
    {
        WelcomeHooks h;
        h.tour.done = [this] { ++done; };
        h.keysFor = [](const std::string& action) { return action == "new-tab" ? std::string("Ctrl+T") : std::string(); };
        h.importRoot = root.path();
        h.measureSize = [](std::function<void(double)> answer) { answer(84.2); };
        return h;
    }

    template <typename Part>
    static Part* partIn(Gtk::Widget& root)
    {
        if (auto* part = dynamic_cast<Part*>(&root))
            return part;
        for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
            if (auto* found = partIn<Part>(*child))
                return found;
        return nullptr;
    }

    test::TempDir dir;
    test::TempDir root;
    ManualTimeSource time{systemNow()};
    Settings settings{dir / "settings.json", time};
    int done = 0;
};

class WelcomeViewTest : public WelcomeViewFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        WelcomeViewFixture::SetUp();
        m_still = std::make_unique<test::ScopedAnimations>(false);
        auto gtkSettings = Gtk::Settings::get_default();
        m_dark = gtkSettings->property_gtk_application_prefer_dark_theme().get_value();
        gtkSettings->property_gtk_application_prefer_dark_theme().set_value(GetParam());
    }
    void TearDown() override
    {
        Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().set_value(m_dark);
        m_still.reset();
    }

    // The tour filling `window`, shown and laid out in this test's scheme; null if it never was.
    WelcomeView* shownIn(Gtk::Window& window)
    {
        window.set_default_size(1200, 780);
        auto* view = Gtk::make_managed<WelcomeView>(settings, hooks());
        window.set_child(*view);
        themed(*view);
        return test::showAndLayOut(window, *view) ? view : nullptr;
    }

    std::unique_ptr<test::ScopedAnimations> m_still;
    bool m_dark = false;
};

TEST_P(WelcomeViewTest, every_step_draws_and_the_preview_takes_the_picked_colour)
{
    Gtk::Window window;
    WelcomeView* view = shownIn(window);
    ASSERT_NE(view, nullptr);
    const char* scheme = GetParam() ? "dark" : "light";
    for (std::size_t step = 0; step < welcomeSteps.size(); ++step) {
        view->tour().goTo(step);
        test::runFor(0.3);
        test::WidgetShot shot(*view);
        ASSERT_TRUE(shot.valid());
        shot.save("welcome-step-" + std::to_string(step + 1) + "-" + scheme);
    }

    WelcomePreview* preview = partIn<WelcomePreview>(*view);
    ASSERT_NE(preview, nullptr);
    auto bodyColour = [&] {
        test::WidgetShot shot(*preview);
        // Inside the body, below the window lights and beside the tab column.
        return shot.at(preview->get_width() - 4, preview->get_height() / 2);
    };
    auto near = [](const Color& drawn, const RGB& wanted) {
        return std::abs(drawn.red - wanted.r) < 0.02 && std::abs(drawn.green - wanted.g) < 0.02
            && std::abs(drawn.blue - wanted.b) < 0.02;
    };
    EXPECT_TRUE(near(bodyColour(), welcomeTint("#CFE8D4")));
    view->tour().pickColor("#F1D6DC");
    test::runFor(0.1);
    EXPECT_TRUE(near(bodyColour(), welcomeTint("#F1D6DC")));
    EXPECT_EQ(done, 0);
}

// The backdrop glows in the tour's colour from the top left corner, strongest there and
// fading to the plain ground colour 720 px out, as if the colour were laid over the ground
// with an opacity that falls evenly with the distance.
TEST_P(WelcomeViewTest, the_backdrop_glows_from_its_corner_and_fades_evenly_to_the_ground)
{
    Gtk::Window window;
    WelcomeView* view = shownIn(window);
    ASSERT_NE(view, nullptr);
    // A colour whose red and blue differ, so channels read in the wrong order show.
    view->tour().pickColor("#F1D6DC");
    test::runFor(0.1);
    test::WidgetShot shot(*view);
    ASSERT_TRUE(shot.valid());
    const bool dark = GetParam();
    const double ground = dark ? 0.16 * 0.38 : 0.93 * 0.38 + 0.62;
    const double strongest = dark ? 0.3 : 0.9;
    const RGB colour = RGB::parseHex(view->tour().color());
    // Backdrop only: left of the step strip and the column, and the gap before the preview.
    const struct {
        int x, y;
    } points[] = {{3, 3}, {30, 8}, {8, 40}, {40, 40}, {478, 120}, {478, 300}, {478, 480}, {478, 640}};
    for (const auto& point : points) {
        const double reach = std::max(0.0, 1 - std::hypot(point.x + 0.5, point.y + 0.5) / 720);
        const double opacity = strongest * reach;
        const Color drawn = shot.at(point.x, point.y);
        const double wanted[] = {ground + (colour.r - ground) * opacity, ground + (colour.g - ground) * opacity,
                                 ground + (colour.b - ground) * opacity};
        const double got[] = {drawn.red, drawn.green, drawn.blue};
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(got[channel], wanted[channel], 0.02) << "at " << point.x << "," << point.y;
    }
}

// The short texts beside a key or a check mark take the width the row leaves them, so
// none breaks word by word down the column.
TEST_F(WelcomeViewFixture, short_texts_beside_keys_and_checks_stay_on_one_line)
{
    test::ScopedAnimations still(false);
    Gtk::Window window;
    window.set_default_size(1100, 760);
    auto* view = Gtk::make_managed<WelcomeView>(settings, hooks());
    window.set_child(*view);
    ASSERT_TRUE(test::showAndLayOut(window, *view));
    const struct {
        std::size_t step;
        const char* lines;
    } steps[] = {{4, "vimek-welcome-key-text"}, {3, "vimek-welcome-line"}};
    // A preset picked shows its card of lines.
    view->tour().pickMode("everyday");
    for (const auto& step : steps) {
        view->tour().goTo(step.step);
        test::runFor(0.05);
        std::vector<Gtk::Label*> labels;
        std::function<void(Gtk::Widget&, bool)> collect = [&](Gtk::Widget& w, bool inside) {
            inside = inside || w.has_css_class(step.lines);
            if (auto* label = dynamic_cast<Gtk::Label*>(&w); label && inside)
                labels.push_back(label);
            for (auto* child = w.get_first_child(); child; child = child->get_next_sibling())
                collect(*child, inside);
        };
        collect(*view, false);
        ASSERT_FALSE(labels.empty()) << step.lines;
        for (auto* label : labels) {
            int oneLine = 0, natural = 0, b1 = 0, b2 = 0;
            label->measure(Gtk::Orientation::VERTICAL, -1, oneLine, natural, b1, b2);
            // A line may stand as tall as the icon beside it, never two lines tall.
            EXPECT_LT(label->get_height(), oneLine * 3 / 2) << label->get_text();
        }
    }
}

// Each way of changing step, two privacy presets, then a colour and a tab layout picked on
// "Make it yours".
// Where a change comes to rest must not depend on how it got there, nor on the desktop's
// animation switch: a tour drawn afresh, still, in the same state looks the same.
TEST_F(WelcomeViewFixture, every_change_comes_to_rest_where_a_tour_drawn_afresh_has_it)
{
    const struct {
        const char* what;
        std::function<void(WelcomeTour&)> act;
        bool changesStep;
    } changes[] = {
        {"Continue", [](WelcomeTour& t) { t.advance(); }, true},
        {"the strip's last step", [](WelcomeTour& t) { t.goTo(4); }, true},
        {"Back", [](WelcomeTour& t) { t.back(); }, true},
        {"a privacy preset", [](WelcomeTour& t) { t.pickMode("everyday"); }, false},
        {"another preset", [](WelcomeTour& t) { t.pickMode("private"); }, false},
        {"the strip's look step", [](WelcomeTour& t) { t.goTo(2); }, true},
        {"a swatch", [](WelcomeTour& t) { t.pickColor("#F3DCCB"); }, false},
        {"tabs across the top", [this](WelcomeTour&) { settings.set("layout", std::string("top")); }, false},
    };

    auto open = [&](Gtk::Window& window) {
        window.set_default_size(1100, 760);
        auto* view = Gtk::make_managed<WelcomeView>(settings, hooks());
        window.set_child(*view);
        EXPECT_TRUE(test::showAndLayOut(window, *view));
        return view;
    };
    // The widget as last painted, once it has been: on a busy machine a new window may not
    // have painted its first frame yet, and until it has there is nothing to take a picture of.
    auto paintedShot = [](Gtk::Widget& widget) {
        std::optional<test::WidgetShot> shot;
        test::runUntil(
            [&] {
                shot.emplace(widget);
                return shot->valid();
            },
            10);
        return std::move(*shot);
    };
    auto differing = [](const test::WidgetShot& a, const test::WidgetShot& b) {
        if (a.width() != b.width() || a.height() != b.height())
            return -1;
        int count = 0;
        for (int y = 0; y < a.height(); y += 2)
            for (int x = 0; x < a.width(); x += 2) {
                const Color p = a.at(x, y), q = b.at(x, y);
                if (std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue) > 0.03)
                    ++count;
            }
        return count;
    };

    test::ScopedAnimations moving(true);
    Gtk::Window window;
    WelcomeView* view = open(window);
    auto* host = partIn<WelcomeStepHost>(*view);
    ASSERT_NE(host, nullptr);
    // The miniature window stands where it stood, whichever step's name is the bold one.
    auto previewLeft = [&] {
        graphene_rect_t bounds;
        EXPECT_TRUE(gtk_widget_compute_bounds(
            GTK_WIDGET(partIn<WelcomePreview>(*view)->gobj()), GTK_WIDGET(view->gobj()), &bounds));
        return bounds.origin.x;
    };
    const float left = previewLeft();
    // Each tour drawn afresh stays open until the end. The toolkit's GL renderer keeps the
    // picture of every piece it drew by hand under the piece's address, for all windows
    // alike, until a frame has gone by without it. A window closed here frees its pieces at
    // once, and a piece the moving tour makes in its next frame at a freed address is drawn
    // with the closed window's picture: a swatch showing the miniature window, a segmented
    // control without its trough.
    std::list<Gtk::Window> drawnAfresh;
    for (const auto& change : changes) {
        Gtk::Widget* before = host->page();
        change.act(view->tour());
        if (change.changesStep) {
            // The old page is out of the tree before it has faded: the keys and screen
            // readers find only the new one, and Return stays with the primary button.
            ASSERT_NE(host->page(), before) << change.what;
            EXPECT_EQ(host->get_first_child(), host->page());
            EXPECT_EQ(host->get_last_child(), host->page());
            EXPECT_EQ(window.get_focus(), &view->primaryButton()) << change.what;
        }
        // Everything has come to rest a second later by the window's own clock, which a
        // busy machine may hold back.
        const double changed = frameTime(*view);
        ASSERT_TRUE(test::runUntil(
            [&] {
                view->queue_draw();
                return frameTime(*view) > changed + 1.0;
            },
            10));
        test::runFor(0.05);
        test::WidgetShot landed(*view);

        test::ScopedAnimations still(false);
        WelcomeView* stillView = open(drawnAfresh.emplace_back());
        stillView->tour().goTo(view->tour().page());
        if (view->tour().colorPicked())
            stillView->tour().pickColor(view->tour().color());
        if (view->tour().mode())
            stillView->tour().pickMode(*view->tour().mode());
        test::WidgetShot reference = paintedShot(*stillView);
        ASSERT_TRUE(landed.valid() && reference.valid()) << change.what;
        const int differ = differing(landed, reference);
        EXPECT_EQ(differ, 0) << "after " << change.what;
        if (differ != 0) {
            // What a person needs to see why: both pictures, in build/screenshots.
            landed.save(std::string("welcome-rest-landed-") + change.what);
            reference.save(std::string("welcome-rest-afresh-") + change.what);
        }
        EXPECT_EQ(previewLeft(), left) << "after " << change.what;
    }
    EXPECT_EQ(done, 0);
}

// The miniature window's soft shadow, solid and glass, is one smooth shade around it: the
// same on its left and right, and without a step where its corners meet its sides.
TEST_F(WelcomeViewFixture, the_miniature_windows_shadow_is_even_and_without_seams)
{
    test::ScopedAnimations still(false);
    for (const char* material : {"solid", "glass"}) {
        SCOPED_TRACE(material);
        Gtk::Window window;
        window.set_default_size(700, 560);
        auto* ground = Gtk::make_managed<Gtk::Box>();
        auto* preview = Gtk::make_managed<WelcomePreview>(WelcomePreview::tourSites());
        preview->setMaterial(material);
        ground->append(*preview);
        constexpr int margin = 56;
        preview->set_margin(margin);
        window.set_child(*ground);
        ASSERT_TRUE(test::showAndLayOut(window, *ground));
        test::runFor(0.1);
        test::WidgetShot shot(*ground);
        ASSERT_TRUE(shot.valid());
        const int left = margin;
        const int right = margin + preview->get_width();
        const int bottom = margin + preview->get_height();
        ASSERT_GT(right - left, 200);
        // Beside the window and below it, where only the shadow lies over the ground.
        auto outside = [&](int x, int y) { return x < left || x >= right || y >= bottom; };
        // The shade as it would show over white: the ground here is bare.
        auto level = [&](int x, int y) {
            const Color c = shot.at(x, y);
            return static_cast<int>(std::lround(((c.red + c.green + c.blue) / 3 * c.alpha + 1 - c.alpha) * 255));
        };
        int asymmetric = 0;
        int steps = 0;
        for (int y = margin - 20; y < shot.height() - 1; ++y) {
            for (int x = left - 40; x < right + 40; ++x) {
                if (!outside(x, y) || !outside(x + 1, y) || !outside(x, y + 1))
                    continue;
                const int mirrored = left + right - 1 - x;
                if (std::abs(level(x, y) - level(mirrored, y)) > 1)
                    ++asymmetric;
                // Each of the shadow's copies shades it by a few levels at most.
                if (std::abs(level(x, y) - level(x + 1, y)) > 8 || std::abs(level(x, y) - level(x, y + 1)) > 8)
                    ++steps;
            }
        }
        EXPECT_LT(level(left + 40, bottom + 8), 250) << "the shadow shows below the window";
        EXPECT_EQ(asymmetric, 0);
        EXPECT_EQ(steps, 0);
        if (asymmetric || steps)
            shot.save(std::string("welcome-preview-shadow-") + material);
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, WelcomeViewTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

} // namespace

TEST_F(WelcomeViewFixture, the_keys_worth_knowing_stand_in_one_column_whatever_their_length)
{
    test::ScopedAnimations still(false);
    Gtk::Window window;
    window.set_default_size(1100, 760);
    auto tourHooks = hooks();
    tourHooks.keysFor = [](const std::string& action) {
        return action == "new-tab" ? std::string("Ctrl+T") : std::string("Ctrl+Alt+N");
    };
    auto* view = Gtk::make_managed<WelcomeView>(settings, tourHooks);
    window.set_child(*view);
    ASSERT_TRUE(test::showAndLayOut(window, *view));
    view->tour().goTo(4);
    std::vector<Gtk::Label*> keys;
    std::function<void(Gtk::Widget&)> collect = [&](Gtk::Widget& w) {
        if (auto* label = dynamic_cast<Gtk::Label*>(&w); label && w.has_css_class("vimek-welcome-keys"))
            keys.push_back(label);
        for (auto* child = w.get_first_child(); child; child = child->get_next_sibling())
            collect(*child);
    };
    // The step is laid out once every key has its place on the screen.
    ASSERT_TRUE(test::runUntil([&] {
        keys.clear();
        collect(*view);
        return keys.size() >= 2 && std::ranges::all_of(keys, [](Gtk::Label* k) { return k->get_mapped() && k->get_width() > 0; });
    }, 20));
    test::runFor(0.3);
    keys.clear();
    collect(*view);
    std::set<std::string> texts;
    std::set<float> starts;
    for (auto* key : keys) {
        texts.insert(key->get_text());
        graphene_rect_t bounds;
        ASSERT_TRUE(gtk_widget_compute_bounds(key->get_next_sibling()->gobj(), GTK_WIDGET(view->gobj()), &bounds));
        starts.insert(bounds.origin.x);
        int least = 0, natural = 0, unused = -1;
        key->measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, unused, unused);
        EXPECT_LE(natural, key->get_width()) << key->get_text() << " shows whole";
    }
    EXPECT_GE(texts.size(), 2u) << "keys of different lengths";
    EXPECT_EQ(starts.size(), 1u) << "every description starts at the same place";
}

// The page a press on Continue shows is made while the step before rests; a choice made
// after that (here, turning the assistant on) still shows on it, as on a page made on the
// press. Each step reached that way is saved for a person to look at beside the steps
// jumped to above.
TEST_F(WelcomeViewFixture, a_page_made_ahead_shows_the_choices_made_after_it)
{
    test::ScopedAnimations still(false);
    Gtk::Window window;
    window.set_default_size(1200, 780);
    auto tourHooks = hooks();
    tourHooks.keysFor = [](const std::string&) { return std::string("Ctrl+Alt+N"); };
    auto* view = Gtk::make_managed<WelcomeView>(settings, tourHooks);
    window.set_child(*view);
    themed(*view);
    ASSERT_TRUE(test::showAndLayOut(window, *view));
    std::function<void(Gtk::Widget&, std::set<std::string>&)> collect = [&](Gtk::Widget& w, std::set<std::string>& into) {
        if (auto* label = dynamic_cast<Gtk::Label*>(&w); label && w.get_mapped())
            into.insert(label->get_text());
        for (auto* child = w.get_first_child(); child; child = child->get_next_sibling())
            collect(*child, into);
    };
    for (std::size_t step = 1; step < welcomeSteps.size(); ++step) {
        // Longer than the wait before the next page is made.
        test::runFor(0.7);
        if (step == welcomeSteps.size() - 1)
            settings.set("aiEnabled", true);
        view->tour().advance();
        test::runFor(0.3);
        test::WidgetShot shot(*view);
        ASSERT_TRUE(shot.valid());
        shot.save("welcome-step-" + std::to_string(step + 1) + "-made-ahead");
    }
    std::set<std::string> texts;
    collect(*view, texts);
    EXPECT_TRUE(texts.contains("Ask AI, or hand it a task"));
    EXPECT_FALSE(texts.contains("AI, whenever you turn it on in Settings"));
}

// A tour put into a window already on screen (as Show Again does) stands as one shown with
// its window: its column takes its room on the frame that first draws it, although the
// toolkit asks its size once before that frame, while its texts are still unstyled.
TEST_F(WelcomeViewFixture, a_tour_put_into_a_window_on_screen_lays_out_as_one_shown_with_it)
{
    test::ScopedAnimations still(false);
    auto boundsIn = [](Gtk::Widget& widget, Gtk::Widget& view) {
        graphene_rect_t bounds;
        if (!gtk_widget_compute_bounds(widget.gobj(), view.gobj(), &bounds))
            return std::array<int, 4>{-1, -1, -1, -1};
        return std::array<int, 4>{static_cast<int>(bounds.origin.x), static_cast<int>(bounds.origin.y),
            static_cast<int>(bounds.size.width), static_cast<int>(bounds.size.height)};
    };

    Gtk::Window withIt;
    withIt.set_default_size(1100, 760);
    auto* first = Gtk::make_managed<WelcomeView>(settings, hooks());
    withIt.set_child(*first);
    ASSERT_TRUE(test::showAndLayOut(withIt, *first));
    test::runFor(0.1);
    const auto expected = boundsIn(first->primaryButton(), *first);
    ASSERT_GT(expected[2], 0);

    Gtk::Window onScreen;
    onScreen.set_default_size(1100, 760);
    auto* before = Gtk::make_managed<Gtk::Label>("Settings");
    onScreen.set_child(*before);
    ASSERT_TRUE(test::showAndLayOut(onScreen, *before));
    test::runFor(0.1);
    auto* later = Gtk::make_managed<WelcomeView>(settings, hooks());
    onScreen.set_child(*later);
    auto* clock = gtk_widget_get_frame_clock(GTK_WIDGET(onScreen.gobj()));
    ASSERT_NE(clock, nullptr);
    // The bounds as laid out for the first frame that draws the tour.
    std::optional<std::array<int, 4>> firstFrame;
    struct Watch {
        Gtk::Widget* view;
        std::function<void()> painted;
    } watch{later, [&] {
                if (!firstFrame && later->get_mapped() && later->get_width() > 0)
                    firstFrame = boundsIn(later->primaryButton(), *later);
            }};
    const gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
        static_cast<Watch*>(data)->painted();
    }), &watch);
    const bool drawn = test::runUntil([&] { return firstFrame.has_value(); });
    g_signal_handler_disconnect(clock, handler);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(*firstFrame, expected);
    test::runFor(0.1);
    EXPECT_EQ(boundsIn(later->primaryButton(), *later), expected);
}

// A tour sent to a later step before its window shows it (the page is made only once the
// tour is in a window) opens on that step's page, and on that page alone.
TEST_F(WelcomeViewFixture, a_tour_moved_on_before_it_is_shown_opens_on_that_step)
{
    test::ScopedAnimations still(false);
    const struct {
        std::size_t step;
        const char* title;
    } cases[] = {{0, "A browser that gets out of the way."}, {1, "Bring your browser with you."}, {3, "How private?"}};
    for (const auto& wanted : cases) {
        SCOPED_TRACE(wanted.title);
        Gtk::Window window;
        window.set_default_size(1100, 760);
        auto* view = Gtk::make_managed<WelcomeView>(settings, hooks());
        view->tour().goTo(wanted.step);
        window.set_child(*view);
        ASSERT_TRUE(test::showAndLayOut(window, *view));
        auto* host = partIn<WelcomeStepHost>(*view);
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->page(), nullptr);
        EXPECT_EQ(host->get_first_child(), host->get_last_child());
        std::function<bool(Gtk::Widget&)> shows = [&](Gtk::Widget& w) {
            if (auto* label = dynamic_cast<Gtk::Label*>(&w); label && label->get_mapped() && label->get_text() == wanted.title)
                return true;
            for (auto* child = w.get_first_child(); child; child = child->get_next_sibling())
                if (shows(*child))
                    return true;
            return false;
        };
        EXPECT_TRUE(shows(*host->page()));
    }
}
