#pragma once

#include "ui/Theme.h"

#include <vector>

namespace vimek {

// The segmented control: equal segments on a soft rounded background with one sliding
// indicator behind the selected one.
struct SegmentedLook {
    static constexpr double padding = 3;
    static constexpr double gap = 2;
    static constexpr double segmentHeight = 24;
    static constexpr double radius = 9;
    static constexpr double indicatorRadius = 7;
    static constexpr double fontSize = 12;

    static Color background(ColorScheme scheme);
    static Color indicator(ColorScheme scheme);
    static Shadow indicatorShadow();

    // The left edge and width of each of `count` segments in a control `width` wide: all
    // share what is left after the padding and the gaps equally.
    struct Slot {
        double x;
        double width;
    };
    static std::vector<Slot> slots(double width, int count);
};

} // namespace vimek
