/*
 * Computes a field's surface from scheme, focus and hover. Hover changes only the fill, while
 * focus decides border and shadow, so the two combine freely.
 */
#include "ui/FieldLook.h"

namespace vimek {

FieldLook fieldLook(ColorScheme scheme, FieldFocus focus, FieldHover hover)
{
    const bool dark = scheme == ColorScheme::Dark;
    const bool hovered = hover == FieldHover::Hovered;
    FieldLook look;
    look.fill = Color::grey(1, dark ? (hovered ? 0.10 : 0.07) : (hovered ? 1.0 : 0.92));
    // The focused accent colours are the same in both schemes.
    if (focus == FieldFocus::Focused) {
        look.border = themeAccent.opacity(0.75);
        look.borderWidth = 1.5;
        look.shadow = Shadow{themeAccent.opacity(0.22), 5, 0, 0};
    } else {
        look.border = primaryLabel(scheme).opacity(dark ? 0.14 : 0.11);
        look.borderWidth = 1;
        look.shadow = Shadow{Color::grey(0, dark ? 0 : 0.04), 1, 0, 0.5};
    }
    return look;
}

} // namespace vimek
