#pragma once

#include "ui/Motion.h"

namespace vimek {

// How the tour came to its current step. Each way of moving has its own pace.
enum class StepMove {
    None,    // the tour has just opened on its first step
    Forward, // the primary button
    Back,    // "Back"
    Jump,    // a step name in the strip, forwards or backwards
};

// The curve a change of step runs on: the primary button eases out over a quarter second,
// a name in the strip a little quicker, "Back" on the toolkit's ordinary spring (half a
// second, no bounce). Opening the tour moves nothing: the whole tour fades in instead.
Curve stepCurve(StepMove move);

// How far below its place a new step's page starts as it rises in, in points.
inline constexpr double stepRise = 10;

// The two pages at one moment of a change of step, `progress` running from 0 (the old
// page alone, as it was) to 1 (the new page in its place). The new page rises from `rise`
// below while fading in; the old one fades out where it stood.
struct StepFrame {
    double enterOffset = 0;
    double enterOpacity = 1;
    double leaveOpacity = 0;
    friend bool operator==(const StepFrame&, const StepFrame&) = default;
};
StepFrame stepFrame(double progress, double rise = stepRise);

// The other changes the tour animates, each at the pace its control is known by.
// The backdrop's glow following a new colour.
inline constexpr Curve backdropCurve = Curve::easeOut(0.4);
// The rings of the swatch picked and the one it replaces.
inline constexpr Curve swatchCurve = Curve::easeOut(0.25);
// The privacy presets' fills and borders and the card of the one picked, which fades from
// one preset's lines to the next's in place.
inline constexpr Curve presetCurve = Curve::easeOut(0.15);
// The miniature window taking a new colour or tab layout.
inline constexpr Curve previewCurve = Curve::easeOut(0.3);

} // namespace vimek
