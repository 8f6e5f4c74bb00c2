/*
 * Works out plain values, not drawing calls, for a window's background and a selected row from the
 * material and colour scheme.
 */
#include "ui/SurfaceLook.h"

#include <algorithm>

namespace vimek {

Material materialFromSetting(const std::string& stored)
{
    return stored == "glass" ? Material::Glass : Material::Solid;
}

WindowSurface windowSurface(Material material, double amount, bool grain, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    WindowSurface surface;
    surface.material = material;
    // Solid leaves early with the struct's defaults, so `amount` and `grain` have no effect on it
    // and the tint stays at full opacity.
    if (material == Material::Solid)
        return surface;
    amount = std::clamp(amount, 0.0, 1.0);
    surface.base = dark ? Color::grey(0.17) : Color::grey(0.93);
    // The clamped amount scales a ceiling per scheme: 0.5 gives 0.225 on dark and 0.31 on light.
    surface.tintOpacity = amount * (dark ? 0.45 : 0.62);
    surface.grainOpacity = grain ? (dark ? 0.05 : 0.07) : 0;
    return surface;
}

SelectionLook selectionLook(Material material, bool on, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    SelectionLook look;
    // An unselected row keeps `shown` false, with the edge and shadow sizes at 0.
    if (!on)
        return look;
    look.shown = true;
    if (material == Material::Glass) {
        look.radius = 9;
        look.fill = Color::grey(1, dark ? 0.16 : 0.72);
        look.shadow = Color::grey(0, 0.10);
        look.shadowRadius = 6;
        look.shadowY = 2;
        look.edgeWidth = 0.75;
        look.edgeTop = Color::grey(1, 0.9);
        look.edgeBottom = Color::grey(1, 0.15);
        return look;
    }
    look.radius = 8;
    look.fill = Color::grey(1, dark ? 0.12 : 1);
    look.shadow = Color::grey(0, 0.08);
    look.shadowRadius = 3;
    look.shadowY = 1;
    return look;
}

} // namespace vimek
