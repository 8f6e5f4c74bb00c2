/*
 * Works out animated numbers from a recorded start and a clock reading, with no stepping from
 * frame to frame. animateTo stores where the value is, how fast it moves and when it set off;
 * value, velocity and animating derive the rest from the `now` they are given, so a caller may
 * skip frames or ask twice. All times passed to one AnimatedValue must come from the same clock.
 * The looping functions at the end keep no state and depend on elapsed seconds alone.
 */
#include "ui/Motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vimek {

namespace {

// The unit cubic Bézier with control points (x1, y1) and (x2, y2), solved for x.
double bezier(double x1, double y1, double x2, double y2, double x)
{
    auto sample = [](double a1, double a2, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * a1 + 3 * u * t * t * a2 + t * t * t;
    };
    // The curve is given by t, not x, so t is found by bisection. This relies on x rising with t,
    // which holds while x1 and x2 lie in 0 to 1; 40 halvings narrow t to about 1e-12.
    double low = 0, high = 1, t = x;
    for (int i = 0; i < 40; ++i) {
        t = (low + high) / 2;
        if (sample(x1, x2, t) < x)
            low = t;
        else
            high = t;
    }
    return sample(y1, y2, t);
}

// A spring is considered at rest once it stays within this share of its travel.
constexpr double restFraction = 0.001;

} // namespace

AnimatedValue::AnimatedValue(double value)
    : m_from(value)
    , m_to(value)
{
}

void AnimatedValue::animateTo(double target, Curve curve, double now, MotionPreference motion)
{
    // Catching a response of zero or less here keeps value and displacement from dividing by zero.
    if (motion == MotionPreference::Reduced || curve.kind == Curve::Kind::Instant || curve.response <= 0) {
        jumpTo(target);
        return;
    }
    // Both are read before any field changes, because they still evaluate the old curve.
    const double current = value(now);
    const double velocity = this->velocity(now);
    m_from = current;
    m_to = target;
    // Only displacement uses the starting velocity, so an ease leaves from its current place
    // without it.
    m_velocity = curve.kind == Curve::Kind::Spring ? velocity : 0;
    m_start = now;
    m_curve = curve;
}

void AnimatedValue::jumpTo(double value)
{
    m_from = m_to = value;
    m_velocity = 0;
    m_curve = Curve::instant();
}

double AnimatedValue::displacement(double t) const
{
    // Mass 1; the response is the period of the undamped spring.
    const double d0 = m_from - m_to;
    const double v0 = m_velocity;
    const double omega = 2 * std::numbers::pi / m_curve.response;
    const double zeta = std::max(0.0, m_curve.damping);
    if (zeta < 1) {
        // Underdamped: the sine's factor is chosen so that the displacement starts at d0 with
        // slope v0, which is what makes retargeting smooth.
        const double wd = omega * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * omega * t) * (d0 * std::cos(wd * t) + (v0 + zeta * omega * d0) / wd * std::sin(wd * t));
    }
    // Critical damping needs its own form, as wd above and r2 - r1 below would both be zero.
    if (zeta == 1)
        return std::exp(-omega * t) * (d0 + (v0 + omega * d0) * t);
    const double root = std::sqrt(zeta * zeta - 1);
    const double r1 = -omega * (zeta - root);
    const double r2 = -omega * (zeta + root);
    // Solves c1 + c2 = d0 and r1 * c1 + r2 * c2 = v0, the same two starting conditions.
    const double c2 = (v0 - r1 * d0) / (r2 - r1);
    const double c1 = d0 - c2;
    return c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
}

double AnimatedValue::value(double now) const
{
    const double t = std::max(0.0, now - m_start);
    switch (m_curve.kind) {
    case Curve::Kind::Instant:
        return m_to;
    case Curve::Kind::EaseOut:
    case Curve::Kind::EaseIn: {
        if (t >= m_curve.response)
            return m_to;
        const double x = t / m_curve.response;
        const double y = m_curve.kind == Curve::Kind::EaseOut ? bezier(0, 0, 0.58, 1, x) : bezier(0.42, 0, 1, 1, x);
        return m_from + (m_to - m_from) * y;
    }
    case Curve::Kind::Spring:
        // Once settled, the exact target is returned instead of a tiny remainder.
        if (!animating(now))
            return m_to;
        return m_to + displacement(t);
    }
    return m_to;
}

double AnimatedValue::velocity(double now) const
{
    if (!animating(now))
        return 0;
    const double h = 1e-4;
    // Near the start the earlier sample is held at m_start, so the divisor is the real distance
    // between the samples and not a fixed 2 * h.
    return (value(now + h) - value(std::max(m_start, now - h))) / (now + h - std::max(m_start, now - h));
}

bool AnimatedValue::animating(double now) const
{
    const double t = now - m_start;
    switch (m_curve.kind) {
    case Curve::Kind::Instant:
        return false;
    case Curve::Kind::EaseOut:
    case Curve::Kind::EaseIn:
        return t < m_curve.response;
    case Curve::Kind::Spring: {
        // At rest once neither the envelope of the displacement nor the motion is visible.
        const double scale = std::max({std::abs(m_from - m_to), std::abs(m_velocity) * m_curve.response, 1e-9});
        const double omega = 2 * std::numbers::pi / m_curve.response;
        // The floor lets even an undamped spring count as finished at some point.
        const double zeta = std::max(0.05, m_curve.damping);
        // An overdamped spring decays with its slower root.
        const double decay = zeta <= 1 ? zeta * omega : omega * (zeta - std::sqrt(zeta * zeta - 1));
        const double envelope = scale * 2 * std::exp(-decay * std::max(0.0, t));
        // Travel below 1 is measured against 1. With themeSpring from rest, 0 to 100, the envelope
        // 200 * exp(-17.2 * t) falls to the limit of 0.1 after about 0.44 s.
        return envelope > restFraction * std::max(scale, 1.0) || t < 0;
    }
    }
    return false;
}

double easedSwing(double seconds, double period, double delay)
{
    if (period <= 0 || seconds <= delay)
        return 0;
    // The phase runs over two periods and is folded back in the second: with period 2 and no
    // delay, 3 seconds give phase 1.5, x 0.5 and a result of 0.5.
    double phase = std::fmod((seconds - delay) / period, 2.0);
    double x = phase <= 1 ? phase : 2 - phase;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

double spinTurn(double seconds, double period)
{
    if (period <= 0 || seconds <= 0)
        return 0;
    return std::fmod(seconds / period, 1.0);
}

} // namespace vimek
