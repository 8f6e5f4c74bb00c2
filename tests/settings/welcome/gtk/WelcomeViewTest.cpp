// The tour as drawn: every step in both schemes (pictures in build/screenshots for
// a person to look at), and the miniature window taking the colour picked.
#include "../../../ui/gtk/GtkTestSupport.h"
#include "../../../ui/gtk/WidgetShot.h"

#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/welcome/WelcomeLook.h"
#include "settings/welcome/gtk/WelcomePreview.h"
#include "settings/welcome/gtk/WelcomeView.h"
#include "ui/gtk/Theme.h"

#include <gtest/gtest.h>
#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

class WelcomeViewTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        test::ensureGtk();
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

    WelcomeHooks hooks()
    {
        WelcomeHooks h;
        h.tour.done = [this] { ++done; };
        h.keysFor = [](const std::string& action) { return action == "new-tab" ? std::string("Ctrl+T") : std::string(); };
        h.importRoot = root.path();
        h.measureSize = [](std::function<void(double)> answer) { answer(84.2); };
        return h;
    }

    static WelcomePreview* previewIn(Gtk::Widget& root)
    {
        if (auto* preview = dynamic_cast<WelcomePreview*>(&root))
            return preview;
        for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
            if (auto* found = previewIn(*child))
                return found;
        return nullptr;
    }

    test::TempDir dir;
    test::TempDir root;
    ManualTimeSource time{systemNow()};
    Settings settings{dir / "settings.json", time};
    int done = 0;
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

    WelcomePreview* preview = previewIn(*view);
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

INSTANTIATE_TEST_SUITE_P(Schemes, WelcomeViewTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

} // namespace
