#pragma once

#include "ui/Theme.h"

#include <optional>

namespace vimek {

enum class ButtonEmphasis {
    Plain,
    Prominent,
};

enum class ButtonTone {
    Normal,
    Destructive,
};

// The colours of the kit's capsule button in one variant and scheme. Hover only raises
// the fill; it never changes the label, the border or the size.
struct ButtonLook {
    Color label;
    Color fill;
    Color hoverFill;
    // A one-point line along the inside edge.
    std::optional<Color> border;
    std::optional<Shadow> shadow;
};

ButtonLook buttonLook(ButtonEmphasis emphasis, ButtonTone tone, ColorScheme scheme);

// Font size and side padding come from the height, not the size name.
struct ButtonMetrics {
    double height;
    double fontSize;
    double padding;
};

ButtonMetrics buttonMetrics(ControlSize size);

// While pressed the button shrinks to this scale and fades to this opacity.
inline constexpr double buttonPressedScale = 0.97;
inline constexpr double buttonPressedOpacity = 0.85;
inline constexpr double disabledOpacity = 0.4;
// The focus ring reaches this far beyond the capsule and is this wide.
inline constexpr double focusRingReach = 3.5;
inline constexpr double focusRingWidth = 2;
// The chrome-free press look of tiles and cards.
inline constexpr double pressStyleScale = 0.92;
inline constexpr double pressStyleOpacity = 0.7;

} // namespace vimek
