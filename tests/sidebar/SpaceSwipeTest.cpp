/*
 * Tests how touchpad scrolling turns into steps between spaces. Raw scroll reports first go
 * through swipeScroll, which converts them to points and marks whether they are precise. The
 * recognizer then adds up the movement between a Began and an Ended event and yields at most one
 * step per gesture, 1 forward or -1 back. The recognizer cases build converted events by hand, and
 * the last test joins both halves.
 */
#include "sidebar/SpaceSwipeRecognizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vimek;

namespace {

using Phase = SwipeScroll::Phase;

// The flags after the two distances are precise, momentum, inside the column and natural
// scrolling, in that order.
SwipeScroll began(bool inside = true) { return {Phase::Began, 0, 0, true, false, inside, false}; }
SwipeScroll move(double dx, double dy = 0, bool natural = false) { return {Phase::Changed, dx, dy, true, false, true, natural}; }
SwipeScroll ended() { return {Phase::Ended, 0, 0, true, false, true, false}; }

// Uses a new recognizer for each call, so no gesture carries over from one case to the next and
// the same events can be replayed.
std::vector<int> run(const std::vector<SwipeScroll>& events)
{
    SpaceSwipeRecognizer recognizer;
    std::vector<int> steps;
    for (auto& e : events)
        if (auto step = recognizer.feed(e))
            steps.push_back(*step);
    return steps;
}

} // namespace

TEST(SpaceSwipe, one_step_per_gesture_in_the_direction_of_the_fingers)
{
    struct Case {
        const char* name;
        std::vector<SwipeScroll> events;
        std::vector<int> steps;
    };
    // A distance of 200 is far past the threshold, so only the changed flag can keep this event,
    // and the coasting one below, from stepping.
    SwipeScroll wheel = move(-200);
    wheel.precise = false;
    SwipeScroll coasting = move(-200);
    coasting.momentum = true;
    // The sideways total must pass 70: 35 + 35 does not step, 40 + 40 does. It must also clearly
    // outweigh the vertical one, since 80 by 50 and 120 by 80 are both refused. Natural scrolling
    // flips the sign, so -80 steps forward there.
    const Case cases[] = {
        {"fingers to the left step forward", {began(), move(40), move(40)}, {1}},
        {"fingers to the right step back", {began(), move(-40), move(-40)}, {-1}},
        {"natural scrolling steps the same way", {began(), move(-40, 0, true), move(-40, 0, true)}, {1}},
        {"70 points is not enough", {began(), move(35), move(35)}, {}},
        {"a long swipe steps once", {began(), move(80), move(80), move(80), move(80)}, {1}},
        {"a second gesture steps again", {began(), move(80), ended(), began(), move(80)}, {1, 1}},
        {"a diagonal of 80 by 50 does not step", {began(), move(40, 25), move(40, 25)}, {}},
        {"mostly vertical never steps", {began(), move(30, 20), move(30, 20), move(30, 20), move(30, 20)}, {}},
        {"a start outside the column does nothing", {began(false), move(80), move(80)}, {}},
        {"moves after the end do nothing", {began(), ended(), move(200)}, {}},
        {"a mouse wheel never steps", {began(), wheel, wheel}, {}},
        {"kinetic scrolling never steps", {began(), coasting, coasting}, {}},
        {"no began, no tracking", {move(200)}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.events), c.steps) << c.name;
}

TEST(SpaceSwipe, scroll_reports_count_in_points_and_only_from_a_touchpad)
{
    struct Case {
        const char* name;
        ScrollReport report;
        double dx;
        double dy;
        bool precise;
    };
    // One wheel click counts as 15 points: 2 clicks give 30, 0.5 gives 7.5 and -0.2 gives -3.
    // Surface units pass through unchanged. An Ended report comes out precise even when no
    // touchpad is named.
    const Case cases[] = {
        {"a Wayland touchpad gives points", {Phase::Changed, 12, -3, ScrollUnit::Surface, true}, 12, -3, true},
        {"an X11 touchpad gives wheel clicks", {Phase::Changed, 2, 0.5, ScrollUnit::Wheel, true}, 30, 7.5, true},
        {"a fraction of a click", {Phase::Changed, -0.2, 0, ScrollUnit::Wheel, true}, -3, 0, true},
        {"a mouse wheel is never precise", {Phase::Changed, 0, 1, ScrollUnit::Wheel, false}, 0, 15, false},
        {"an end needs no device", {Phase::Ended, 0, 0, ScrollUnit::Wheel, false}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SwipeScroll s = swipeScroll(c.report);
        EXPECT_DOUBLE_EQ(s.dx, c.dx) << c.name;
        EXPECT_DOUBLE_EQ(s.dy, c.dy) << c.name;
        EXPECT_EQ(s.precise, c.precise) << c.name;
    }
}

TEST(SpaceSwipe, an_x11_touchpad_swipe_steps_after_70_points_not_70_clicks)
{
    // Five clicks are 75 points: enough. Before the conversion it took 71 clicks.
    std::vector<SwipeScroll> events{swipeScroll({Phase::Began, 0, 0, ScrollUnit::Wheel, true})};
    for (int i = 0; i < 5; ++i)
        events.push_back(swipeScroll({Phase::Changed, 1, 0, ScrollUnit::Wheel, true}));
    EXPECT_EQ(run(events), std::vector<int>{1});
    events.pop_back();
    EXPECT_EQ(run(events), std::vector<int>{}) << "four clicks are 60 points";
}
