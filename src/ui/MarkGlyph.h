#pragma once

namespace vimek {

// The application's letter mark, a ring with a stem fused to its right side, drawn on a
// grid of 1024 units scaled to the width of the rectangle it is drawn in. The height is
// not used: the mark stays square and hangs from the top-left corner.
struct MarkGlyph {
    struct Circle {
        double cx, cy, radius;
    };
    struct RoundedRect {
        double x, y, width, height, radius;
    };

    Circle ring;     // the outer circle
    RoundedRect stem;
    Circle hole;     // cut out of the union of ring and stem

    static MarkGlyph in(double x, double y, double width);
};

} // namespace vimek
