/*
 * Turns a button's variant, scheme and size into plain values for drawing. The prominent variants
 * return early and the plain one is filled in field by field.
 */
#include "ui/ButtonLook.h"

namespace vimek {

ButtonLook buttonLook(ButtonEmphasis emphasis, ButtonTone tone, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    const Color white = Color::grey(1);
    // Tested before the general prominent case, which ignores the tone and would drop the red.
    if (emphasis == ButtonEmphasis::Prominent && tone == ButtonTone::Destructive) {
        const Color red = systemRed(scheme);
        return {white, red, red.opacity(0.88), std::nullopt, Shadow{red.opacity(0.25), 3, 0, 1}};
    }
    if (emphasis == ButtonEmphasis::Prominent) {
        if (dark)
            return {themeInk, white.opacity(0.92), white, std::nullopt, std::nullopt};
        return {white, themeInk, themeInk.opacity(0.86), std::nullopt, std::nullopt};
    }
    ButtonLook look;
    look.label = tone == ButtonTone::Destructive ? systemRed(scheme) : primaryLabel(scheme);
    look.fill = white.opacity(dark ? 0.08 : 0.9);
    look.hoverFill = white.opacity(dark ? 0.13 : 1.0);
    look.border = primaryLabel(scheme).opacity(dark ? 0.14 : 0.10);
    // In dark the shadow is still present, only fully transparent.
    look.shadow = Shadow{Color::grey(0, dark ? 0 : 0.05), 1.5, 0, 0.5};
    return look;
}

ButtonMetrics buttonMetrics(ControlSize size)
{
    const double h = controlHeight(size);
    if (h > 30)
        return {h, 13.5, 18};
    // An exact comparison: a height of 29.5 would get the smallest text and padding.
    if (h == 30)
        return {h, 12.5, 14};
    return {h, 11.5, 10};
}

} // namespace vimek
