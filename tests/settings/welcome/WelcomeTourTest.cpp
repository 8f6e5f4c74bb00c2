/*
 * Checks the welcome tour as a model, without drawing it: moving between steps, finishing, privacy
 * presets, the default-browser card, the switches and the list of keys. The fixture builds a tour
 * over its settings and a front browser, which may be null, and the tour's hooks lead back to the
 * fixture's doneCount and isDefault. Tests call the tour as its buttons would, then read the
 * outcome from the tour, the settings or the active space's colour. The step-frame and tint tests
 * call plain functions and need no fixture.
 */
#include "../../model/BrowserFixture.h"

#include "settings/welcome/WelcomeKeys.h"
#include "settings/welcome/WelcomeLook.h"
#include "settings/welcome/WelcomeSwitches.h"
#include "settings/welcome/WelcomeTour.h"
#include "sitetools/privacy/PrivacyModes.h"

#include <cmath>
#include <functional>

namespace vimek::test {
namespace {

class WelcomeTourTest : public BrowserFixture {
protected:
    std::unique_ptr<WelcomeTour> tour(Browser* front)
    {
        // The hooks read the fixture when called, so a test can change isDefault under a tour that
        // already exists. The front browser is captured as a bare pointer: declare the browser
        // before the tour so that it outlives it.
        return std::make_unique<WelcomeTour>(settings,
            WelcomeTour::Hooks{[front] { return front; }, [this] { ++doneCount; }, [this] { return isDefault; }});
    }
    std::string activeColor(const Browser& b) const
    {
        for (const auto& space : b.spaces())
            if (space.id == b.activeSpaceID())
                return space.color;
        // With no matching space the result is empty, so a comparison with a real colour fails
        // instead of passing by accident.
        return "";
    }
    int doneCount = 0;
    bool isDefault = false;
};

TEST_F(WelcomeTourTest, each_step_shows_its_buttons_and_return_walks_to_the_end)
{
    auto b = open();
    auto t = tour(b.get());
    struct Step {
        bool back;
        bool skip;
        const char* primary;
    };
    const Step steps[] = {{false, true, "Continue"}, {true, true, "Continue"}, {true, true, "Continue"},
        {true, true, "Continue"}, {true, false, "Start Browsing"}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_EQ(t->page(), i);
        EXPECT_EQ(t->showsBack(), steps[i].back) << i;
        EXPECT_EQ(t->showsSkip(), steps[i].skip) << i;
        EXPECT_EQ(t->primaryTitle(), steps[i].primary) << i;
        // Checked before each advance, the fifth page included: reaching the last step does not
        // count as having seen the tour, only the press on it does.
        EXPECT_FALSE(settings.boolValue("welcomed"));
        t->advance();
    }
    EXPECT_TRUE(settings.boolValue("welcomed"));
    EXPECT_EQ(doneCount, 1);
    // A second press as the tour closes finishes nothing twice.
    t->advance();
    EXPECT_EQ(doneCount, 1);
}

TEST_F(WelcomeTourTest, the_strip_jumps_to_a_step_and_back_goes_one_step)
{
    auto b = open();
    auto t = tour(b.get());
    t->goTo(4);
    EXPECT_EQ(t->page(), 4u);
    t->goTo(9); // no such step
    EXPECT_EQ(t->page(), 4u);
    t->back();
    EXPECT_EQ(t->page(), 3u);
    // From the first step there is nowhere to go back to, so the page stays 0 instead of wrapping
    // below zero.
    t->goTo(0);
    t->back();
    EXPECT_EQ(t->page(), 0u);
    EXPECT_EQ(doneCount, 0);
}

TEST_F(WelcomeTourTest, each_way_of_changing_step_sets_the_pace_of_the_pages)
{
    auto b = open();
    auto t = tour(b.get());
    EXPECT_EQ(t->lastMove(), StepMove::None);
    EXPECT_EQ(stepCurve(t->lastMove()).kind, Curve::Kind::Instant);
    // One tour runs through the rows in order, so each row starts where the one before ended: 0,
    // 1, 4, 3, 3, 0, 0. Moving or inserting a row changes what the later ones test.
    const struct {
        std::function<void(WelcomeTour&)> act;
        StepMove move;
        Curve::Kind kind;
        double response;
    } cases[] = {
        {[](WelcomeTour& w) { w.advance(); }, StepMove::Forward, Curve::Kind::EaseOut, 0.25},
        {[](WelcomeTour& w) { w.goTo(4); }, StepMove::Jump, Curve::Kind::EaseOut, 0.2},
        {[](WelcomeTour& w) { w.back(); }, StepMove::Back, Curve::Kind::Spring, 0.5},
        // Clicking the current step's name moves nothing, so the pace stays.
        {[](WelcomeTour& w) { w.goTo(3); }, StepMove::Back, Curve::Kind::Spring, 0.5},
        {[](WelcomeTour& w) { w.goTo(0); }, StepMove::Jump, Curve::Kind::EaseOut, 0.2},
        // "Back" on the first step goes nowhere.
        {[](WelcomeTour& w) { w.back(); }, StepMove::Jump, Curve::Kind::EaseOut, 0.2},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].act(*t);
        EXPECT_EQ(t->lastMove(), cases[i].move) << i;
        const Curve curve = stepCurve(t->lastMove());
        EXPECT_EQ(curve.kind, cases[i].kind) << i;
        EXPECT_DOUBLE_EQ(curve.response, cases[i].response) << i;
    }
}

TEST(WelcomeStepFrame, the_new_page_rises_ten_points_into_place_as_the_old_one_fades)
{
    // Each frame holds the new page's offset, its opacity, and the old page's opacity. Progress is
    // held to 0..1, so 1.04 gives the same frame as 1.
    const struct {
        double progress;
        StepFrame frame;
    } cases[] = {
        {0, {10, 0, 1}},
        {1, {0, 1, 0}},
        // A spring's last wobble past either end leaves the pages at rest, not beyond.
        {1.04, {0, 1, 0}},
        {-0.03, {10, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepFrame(c.progress), c.frame) << c.progress;
}

TEST_F(WelcomeTourTest, finishing_keeps_the_spaces_colour_unless_a_swatch_was_picked)
{
    auto b = open();
    // This differs from the tour's starting colour, so a finish that wrote a colour nobody picked
    // would show.
    b->updateSpace(b->activeSpaceID(), [](Space& s) { s.color = "#E3D8F1"; });
    {
        auto skipped = tour(b.get());
        skipped->finish();
        EXPECT_EQ(activeColor(*b), "#E3D8F1");
        EXPECT_TRUE(settings.boolValue("welcomed"));
    }
    // The start colour picked on purpose is applied too.
    for (const char* picked : {"#F3DCCB", "#CFE8D4"}) {
        // A fresh tour starts at #CFE8D4 even after the first pass has left the space at #F3DCCB.
        // The second pass then picks that very starting colour, which proves that the act of
        // picking counts, not a difference in value.
        auto t = tour(b.get());
        EXPECT_EQ(t->color(), "#CFE8D4");
        t->pickColor(picked);
        t->finish();
        EXPECT_EQ(activeColor(*b), picked);
    }
    time.advance(2); // the debounced session save
    EXPECT_NE(sessionText().find("#CFE8D4"), std::string::npos);
}

TEST_F(WelcomeTourTest, finishing_without_a_window_still_marks_the_tour_seen)
{
    auto t = tour(nullptr);
    t->pickColor("#F1D6DC");
    t->finish();
    EXPECT_TRUE(settings.boolValue("welcomed"));
    EXPECT_EQ(doneCount, 1);
}

TEST_F(WelcomeTourTest, the_privacy_step_marks_the_preset_the_switches_amount_to_or_none)
{
    // Presets are recognised from the stored switches, so the values are written before the tour
    // is built.
    for (const auto& [key, value] : privacyModes()[0].values)
        settings.set(key, value);
    EXPECT_EQ(tour(nullptr)->mode(), "everyday");
    for (const auto& [key, value] : privacyModes()[1].values)
        settings.set(key, value);
    EXPECT_EQ(tour(nullptr)->mode(), "private");
    // The user's own mix is no preset: none is marked, and nothing is written.
    settings.set("blockThirdPartyScripts", true);
    auto mixed = tour(nullptr);
    EXPECT_EQ(mixed->mode(), std::nullopt);
    // Working out the mode must not write a preset over the user's mix.
    EXPECT_TRUE(settings.boolValue("blockThirdPartyScripts"));
    mixed->pickMode("lockdown");
    EXPECT_EQ(mixed->mode(), "lockdown");
}

TEST_F(WelcomeTourTest, the_default_browser_card_follows_the_later_check)
{
    isDefault = true;
    EXPECT_TRUE(tour(nullptr)->isDefault());
    isDefault = false;
    auto t = tour(nullptr);
    int changes = 0;
    t->changed().connect([&] { ++changes; });
    // The answer is still false, as when the tour was built, so no change is signalled; only a
    // recheck with a different answer does that.
    t->recheckDefault();
    EXPECT_EQ(changes, 0);
    isDefault = true;
    t->recheckDefault();
    EXPECT_TRUE(t->isDefault());
    EXPECT_EQ(changes, 1);
}

TEST(WelcomeTint, light_colours_stay_light_and_dark_ones_turn_grey)
{
    struct Case {
        const char* color;
        double r, g, b;
    };
    // Light colours are mixed as 92% colour and 8% near-white: red in #CFE8D4 is 0.812 * 0.92 +
    // 0.984 * 0.08, about 0.826. Black mixed that way would stay near 0.08, so the 0.649 expected
    // shows it is lifted first. Unreadable text falls back to #D8E4F4.
    const Case cases[] = {
        {"#CFE8D4", 0.826, 0.915, 0.843},
        {"#000000", 0.649, 0.647, 0.642},
        {"not a colour", RGB::parseHex("#D8E4F4").r * 0.92 + 0.984 * 0.08,
            RGB::parseHex("#D8E4F4").g * 0.92 + 0.98 * 0.08, RGB::parseHex("#D8E4F4").b * 0.92 + 0.973 * 0.08},
    };
    for (const auto& c : cases) {
        RGB tint = welcomeTint(c.color);
        EXPECT_NEAR(tint.r, c.r, 0.001) << c.color;
        EXPECT_NEAR(tint.g, c.g, 0.001) << c.color;
        EXPECT_NEAR(tint.b, c.b, 0.001) << c.color;
    }
}

TEST_F(WelcomeTourTest, the_sleep_switch_writes_thirty_or_nought_and_the_agents_switch_its_key_first)
{
    std::vector<std::string> log;
    // The callbacks log the key's value at the moment they run, so "start on" shows the setting
    // was written before the start call.
    WelcomeSwitches switches(settings,
        {[&] { log.push_back(std::string("start ") + (settings.boolValue("agentsEnabled") ? "on" : "off")); },
            [&] { log.push_back(std::string("stop ") + (settings.boolValue("agentsEnabled") ? "on" : "off")); }});
    settings.set("sleepMinutes", 240);
    EXPECT_TRUE(switches.sleepOn());
    switches.setSleep(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(settings.intValue("sleepMinutes", -1), 0);
    EXPECT_FALSE(switches.sleepOn());
    switches.setSleep(true);
    // Switching back on gives 30, not the earlier 240: the former value is not remembered.
    EXPECT_EQ(settings.intValue("sleepMinutes", -1), 30);

    EXPECT_FALSE(switches.agentsOn());
    switches.setAgents(true);
    switches.setAgents(false);
    EXPECT_EQ(log, (std::vector<std::string>{"start on", "stop off"}));
}

TEST_F(WelcomeTourTest, the_keys_worth_knowing_follow_the_menu_the_glance_key_and_ai)
{
    std::map<std::string, std::string> menu = {{"command-center", "Ctrl+K"}, {"new-tab", "Ctrl+T"},
        {"hide-column", "Ctrl+\\"}, {"split-view", "Ctrl+Alt+N"}, {"toggle-ai-panel", "Ctrl+J"}};
    // An empty string means the command has no keys. The menu is captured by reference, so the
    // later erase is seen.
    auto keysFor = [&](const std::string& action) { return menu.contains(action) ? menu[action] : std::string(); };
    auto rows = welcomeKeyRows(settings, keysFor);
    EXPECT_EQ(rows, (std::vector<WelcomeKeyRow>{{"Ctrl+K", "Everything: tabs, history, commands"},
                        {"Ctrl+T", "A new tab"}, {"Ctrl+\\", "Hide the column; it slides back at the edge"},
                        {"Alt-click", "Glance at a link"}, {"Ctrl+Alt+N", "Split View"},
                        {"Ctrl+J", "AI, whenever you turn it on in Settings"}}));

    settings.set("glanceModifier", "shift");
    settings.set("aiEnabled", true);
    menu.erase("split-view"); // a command without keys is not listed
    rows = welcomeKeyRows(settings, keysFor);
    // Six rows less Split View leaves five, which moves the AI row from index 5 to 4.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], (WelcomeKeyRow{"Shift-click", "Glance at a link"}));
    EXPECT_EQ(rows[4], (WelcomeKeyRow{"Ctrl+J", "Ask AI, or hand it a task"}));
}

} // namespace
} // namespace vimek::test
