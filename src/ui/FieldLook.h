#pragma once

#include "ui/Theme.h"

namespace vimek {

enum class FieldFocus {
    Unfocused,
    Focused,
};

enum class FieldHover {
    Resting,
    Hovered,
};

// The raised, softly rounded surface behind text fields and field-like controls.
struct FieldLook {
    Color fill;
    Color border;
    double borderWidth;
    Shadow shadow;
};

FieldLook fieldLook(ColorScheme scheme, FieldFocus focus, FieldHover hover);

inline constexpr double fieldRadius = 9;
inline constexpr double fieldPadding = 10;
inline constexpr double fieldFontSize = 13;

} // namespace vimek
