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

    std::unique_ptr<test::ScopedAnimations> m_still;
    bool m_dark = false;
};

TEST_P(WelcomeViewTest, every_step_draws_and_the_preview_takes_the_picked_colour)
{
    Gtk::Window window;
    window.set_default_size(1200, 780);
    auto* view = Gtk::make_managed<WelcomeView>(settings, hooks());
    window.set_child(*view);
    themed(*view);
    ASSERT_TRUE(test::showAndLayOut(window, *view));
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

// Each way of changing step, followed by the step it lands on. Where the pages come to rest
// must not depend on how they got there, nor on the desktop's animation switch.
TEST_F(WelcomeViewFixture, a_new_step_replaces_the_old_at_once_and_comes_to_rest_in_its_place)
{
    enum class Move { Forward, Jump, Back };
    const struct {
        Move move;
        std::size_t lands;
    } moves[] = {{Move::Forward, 1}, {Move::Jump, 4}, {Move::Back, 3}, {Move::Jump, 0}};

    auto open = [&](Gtk::Window& window) {
        window.set_default_size(1100, 760);
        auto* view = Gtk::make_managed<WelcomeView>(settings, hooks());
        window.set_child(*view);
        EXPECT_TRUE(test::showAndLayOut(window, *view));
        return view;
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
    for (const auto& step : moves) {
        Gtk::Widget* before = host->page();
        switch (step.move) {
        case Move::Forward:
            view->tour().advance();
            break;
        case Move::Jump:
            view->tour().goTo(step.lands);
            break;
        case Move::Back:
            view->tour().back();
            break;
        }
        // The old page is out of the tree before it has faded: the keys and screen
        // readers find only the new one.
        ASSERT_NE(host->page(), before) << step.lands;
        EXPECT_EQ(host->get_first_child(), host->page());
        EXPECT_EQ(host->get_last_child(), host->page());
        EXPECT_EQ(window.get_focus(), &view->primaryButton()) << step.lands;
        test::runFor(0.8);
        test::WidgetShot landed(*view);

        test::ScopedAnimations still(false);
        Gtk::Window stillWindow;
        WelcomeView* stillView = open(stillWindow);
        stillView->tour().goTo(step.lands);
        test::runFor(0.05);
        test::WidgetShot reference(*stillView);
        ASSERT_TRUE(landed.valid() && reference.valid());
        EXPECT_EQ(differing(landed, reference), 0) << "step " << step.lands;
        stillWindow.destroy();
    }
    EXPECT_EQ(done, 0);
}

INSTANTIATE_TEST_SUITE_P(Schemes, WelcomeViewTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

} // namespace
