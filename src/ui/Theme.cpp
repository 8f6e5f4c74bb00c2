/*
 * Holds the colours and control heights that the kit's looks derive from; the paler labels are the
 * primary one at lower opacity, so a change to it reaches them too.
 */
#include "ui/Theme.h"

namespace vimek {

Color primaryLabel(ColorScheme scheme)
{
    return scheme == ColorScheme::Dark ? Color::grey(1) : Color::grey(0);
}

Color secondaryLabel(ColorScheme scheme)
{
    return primaryLabel(scheme).opacity(scheme == ColorScheme::Dark ? 0.55 : 0.5);
}

Color tertiaryLabel(ColorScheme scheme)
{
    return primaryLabel(scheme).opacity(scheme == ColorScheme::Dark ? 0.25 : 0.26);
}

Color systemRed(ColorScheme scheme)
{
    return scheme == ColorScheme::Dark ? Color{1.0, 0.271, 0.227} : Color{1.0, 0.231, 0.188};
}

Color windowBackground(ColorScheme scheme)
{
    return scheme == ColorScheme::Dark ? Color::grey(0.196) : Color::grey(0.925);
}

double controlHeight(ControlSize size)
{
    // Five sizes share three heights. With no default case, a compiler can warn when a new size is
    // left out; the return after the switch covers a value outside the enum.
    switch (size) {
    case ControlSize::Mini:
    case ControlSize::Small:
        return 24;
    case ControlSize::Regular:
        return 30;
    case ControlSize::Large:
    case ControlSize::ExtraLarge:
        return 36;
    }
    return 30;
}

} // namespace vimek
