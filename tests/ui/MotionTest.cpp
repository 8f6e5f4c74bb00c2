/*
 * Animation is tested as a function of time: callers pass the time in, so no clock or waiting is
 * involved. One type moves a value to a target along a curve, and two free functions give endless
 * swings and spins.
 */
#include "ui/Motion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vimek;

TEST(AnimatedValue, SpringsSettleOnTheTargetAndEasesEndOnTime)
{
    const Curve curves[] = {themeSpring, Curve::spring(0.25, 0.8), Curve::spring(0.3, 1.0), Curve::spring(0.3, 1.6),
        Curve::easeOut(0.12), Curve::easeIn(0.11)};
    for (const auto& curve : curves) {
        AnimatedValue v(0);
        // The last argument is the start time, and later queries use the same time base. At 13.0,
        // three seconds on, every curve must rest on the target itself.
        v.animateTo(14, curve, 10.0);
        EXPECT_TRUE(v.animating(10.01));
        EXPECT_NEAR(v.value(10.0), 0, 1e-9);
        double mid = v.value(10.05);
        EXPECT_GT(mid, 0);
        EXPECT_LT(mid, 14);
        EXPECT_FALSE(v.animating(13.0));
        EXPECT_DOUBLE_EQ(v.value(13.0), 14);
    }
}

TEST(AnimatedValue, UnderdampedSpringOvershootsSlightly)
{
    AnimatedValue v(0);
    v.animateTo(1, themeSpring, 0);
    double peak = 0;
    for (double t = 0; t < 1; t += 0.005)
        peak = std::max(peak, v.value(t));
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.05);
}

TEST(AnimatedValue, RetargetingKeepsPositionAndVelocity)
{
    AnimatedValue v(0);
    v.animateTo(100, themeSpring, 0);
    const double at = v.value(0.08);
    const double speed = v.velocity(0.08);
    ASSERT_GT(speed, 0);
    v.animateTo(0, themeSpring, 0.08);
    EXPECT_NEAR(v.value(0.08), at, 1e-6);
    // The speed is read 0.1 ms after the turn, when the new spring has already begun to pull,
    // hence the tolerance of 5%.
    EXPECT_NEAR(v.velocity(0.0801), speed, std::abs(speed) * 0.05);
}

TEST(AnimatedValue, ReducedMotionJumps)
{
    AnimatedValue v(0);
    v.animateTo(24, themeSpring, 5, MotionPreference::Reduced);
    EXPECT_FALSE(v.animating(5));
    EXPECT_EQ(v.value(5), 24);
    v.animateTo(10, Curve::instant(), 6);
    EXPECT_EQ(v.value(6), 10);
}

TEST(LoopingMotion, SwingsEaseThereAndBackAndSpinsWrap)
{
    struct Case {
        double seconds, period, delay, swing;
    };
    // The period covers one direction, so 0.6 is the peak and 1.2 the return. At 0.15 the phase is
    // a quarter of π, about 0.146. Negative time and a zero period give 0.
    const Case cases[] = {
        {0, 0.6, 0, 0}, {0.3, 0.6, 0, 0.5}, {0.6, 0.6, 0, 1}, {0.9, 0.6, 0, 0.5}, {1.2, 0.6, 0, 0}, {1.8, 0.6, 0, 1},
        {0.15, 0.6, 0, 0.5 - 0.5 * std::cos(M_PI / 4)},
        // A later dot waits at the bottom, then swings the same way.
        {0.2, 0.6, 0.4, 0}, {0.4, 0.6, 0.4, 0}, {1.0, 0.6, 0.4, 1},
        {-1, 0.6, 0, 0}, {5, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(easedSwing(c.seconds, c.period, c.delay), c.swing, 1e-9) << c.seconds << " " << c.delay;
    EXPECT_DOUBLE_EQ(spinTurn(0, 1), 0);
    EXPECT_DOUBLE_EQ(spinTurn(0.25, 1), 0.25);
    EXPECT_NEAR(spinTurn(3.75, 1), 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(spinTurn(2, 0), 0);
}
