#pragma once

#include "ui/Theme.h"

namespace vimek {

// The kit's switch: a 34 × 20 capsule track with a 16-point white knob.
struct SwitchLook {
    static constexpr double width = 34;
    static constexpr double height = 20;
    static constexpr double knobInset = 2;
    static constexpr double knobDiameter = height - 2 * knobInset;

    // The track colour for a switch that is `progress` of the way from off (0) to on (1);
    // in between, the two colours are blended, as the knob travels.
    static Color track(ColorScheme scheme, double progress);
    static Color trackOff(ColorScheme scheme);
    static Shadow knobShadow();
    // The knob's centre from the track's left edge: 10 off, 24 on.
    static double knobCentre(double progress);
};

} // namespace vimek
