/*
 * Gives the switch's colours and knob position as pure functions of a progress value, so one
 * number drives both through an animation.
 */
#include "ui/SwitchLook.h"

#include <algorithm>

namespace vimek {

Color SwitchLook::trackOff(ColorScheme scheme)
{
    return primaryLabel(scheme).opacity(scheme == ColorScheme::Dark ? 0.22 : 0.14);
}

Color SwitchLook::track(ColorScheme scheme, double progress)
{
    const double t = std::clamp(progress, 0.0, 1.0);
    const Color off = trackOff(scheme);
    const Color on = themeAccent;
    // Blend premultiplied, so the pale off track does not tint the accent grey.
    const double alpha = off.alpha + (on.alpha - off.alpha) * t;
    if (alpha <= 0)
        return Color{0, 0, 0, 0};
    // Each colour is weighted by its own alpha, then divided by the blended one. With an off alpha
    // of 0.14, halfway gives 0.57, and the accent weighs 0.5 / 0.57, about 88%.
    auto mix = [&](double a, double b) { return (a * off.alpha * (1 - t) + b * on.alpha * t) / alpha; };
    return Color{mix(off.red, on.red), mix(off.green, on.green), mix(off.blue, on.blue), alpha};
}

Shadow SwitchLook::knobShadow()
{
    return Shadow{Color::grey(0, 0.22), 1.5, 0, 1};
}

double SwitchLook::knobCentre(double progress)
{
    const double off = knobInset + knobDiameter / 2;
    const double on = width - knobInset - knobDiameter / 2;
    // Not clamped, unlike the track: 0.5 gives 17, and 1.1 passes the end at 25.4.
    return off + (on - off) * progress;
}

} // namespace vimek
