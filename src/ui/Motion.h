#pragma once

namespace vimek {

// How a change moves: a spring (response in seconds and damping fraction, as the
// designers give them), an ease-out or ease-in curve over a duration, or not at all.
struct Curve {
    enum class Kind {
        Spring,
        EaseOut,
        EaseIn,
        Instant,
    };

    Kind kind = Kind::Instant;
    double response = 0;  // spring: seconds; ease: duration
    double damping = 1;   // spring only

    static constexpr Curve spring(double response, double damping) { return Curve{Kind::Spring, response, damping}; }
    static constexpr Curve easeOut(double duration) { return Curve{Kind::EaseOut, duration, 1}; }
    static constexpr Curve easeIn(double duration) { return Curve{Kind::EaseIn, duration, 1}; }
    static constexpr Curve instant() { return Curve{}; }
};

// The shared spring of panels, the split view, the sidebar and the page area.
inline constexpr Curve themeSpring = Curve::spring(0.3, 0.82);

// Whether the desktop lets views move (its "enable animations" switch).
enum class MotionPreference {
    Full,
    Reduced,
};

// A looping swing that eases in and out: 0 at the start, 1 after `period` seconds, back
// to 0 after two periods, and so on for ever. For `delay` seconds at first it stays at 0.
double easedSwing(double seconds, double period, double delay = 0);
// How far a steady spin has turned after `seconds`, one turn every `period`: from 0 up to,
// but not including, 1.
double spinTurn(double seconds, double period);

// One animated number on a clock of seconds. Retargeting mid-flight carries the current
// velocity into the new spring, so a moving knob or indicator never jumps.
class AnimatedValue {
public:
    explicit AnimatedValue(double value = 0);

    void animateTo(double target, Curve curve, double now, MotionPreference motion = MotionPreference::Full);
    void jumpTo(double value);

    double value(double now) const;
    double velocity(double now) const;
    double target() const { return m_to; }
    bool animating(double now) const;

private:
    double displacement(double t) const;

    double m_from;
    double m_to;
    double m_velocity = 0;
    double m_start = 0;
    Curve m_curve;
};

} // namespace vimek
