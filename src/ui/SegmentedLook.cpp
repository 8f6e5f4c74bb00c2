/*
 * Supplies the segmented control's colours by scheme and the geometry of its segments. Nothing is
 * kept between calls, so the slots must be asked for again when the width or count changes.
 */
#include "ui/SegmentedLook.h"

#include <algorithm>

namespace vimek {

Color SegmentedLook::background(ColorScheme scheme)
{
    return primaryLabel(scheme).opacity(scheme == ColorScheme::Dark ? 0.09 : 0.06);
}

Color SegmentedLook::indicator(ColorScheme scheme)
{
    return Color::grey(1, scheme == ColorScheme::Dark ? 0.16 : 1.0);
}

Shadow SegmentedLook::indicatorShadow()
{
    return Shadow{Color::grey(0, 0.10), 1.5, 0, 0.5};
}

std::vector<SegmentedLook::Slot> SegmentedLook::slots(double width, int count)
{
    std::vector<Slot> out;
    if (count <= 0)
        return out;
    // Width 200 with three segments leaves 200 - 6 - 4 = 190, about 63.3 each. A control too
    // narrow for its padding and gaps gets segments of width zero, not negative ones.
    const double inner = std::max(0.0, width - 2 * padding - gap * (count - 1));
    const double each = inner / count;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(Slot{padding + i * (each + gap), each});
    return out;
}

} // namespace vimek
