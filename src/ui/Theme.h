#pragma once

#include "ui/Color.h"

namespace vimek {

// The one accent of the browser's own views, whatever accent the desktop uses.
inline constexpr Color themeAccent{0.54, 0.42, 1.0, 1.0};
// The near-black neutral of prominent buttons.
inline constexpr Color themeInk = Color::grey(0.11);

enum class ColorScheme {
    Light,
    Dark,
};

// The desktop's text colour: black on light, white on dark.
Color primaryLabel(ColorScheme scheme);
Color secondaryLabel(ColorScheme scheme);
Color tertiaryLabel(ColorScheme scheme);
// The alert red of each scheme.
Color systemRed(ColorScheme scheme);
// The plain window background of each scheme.
Color windowBackground(ColorScheme scheme);

// A drop shadow: colour, blur radius and offset, in points.
struct Shadow {
    Color color;
    double blur = 0;
    double dx = 0;
    double dy = 0;

    friend bool operator==(const Shadow&, const Shadow&) = default;
};

enum class ControlSize {
    Mini,
    Small,
    Regular,
    Large,
    ExtraLarge,
};

// The height that buttons and text fields share at each control size.
double controlHeight(ControlSize size);

} // namespace vimek
