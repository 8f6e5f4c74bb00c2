#pragma once

#include "ui/Color.h"
#include "ui/Theme.h"

#include <string>

namespace vimek {

// What every surface of a window is made of: the stored setting `material`. Only "glass"
// is glass; any other value (older ones included, until the launch migration has turned
// them into "glass") draws as solid.
enum class Material { Solid, Glass };
Material materialFromSetting(const std::string& stored);

// The window's background, from the bottom up: the base colour, the space's tint over it
// at `tintOpacity`, and the grain tile laid over both with an overlay blend at
// `grainOpacity` (0: no grain).
struct WindowSurface {
    Material material = Material::Solid;
    Color base;
    double tintOpacity = 1;
    double grainOpacity = 0;
};

// `amount` is the stored `translucency` (0 gives an untinted glass, 1 the strongest tint);
// `grain` the stored `glassGrain`. The desktop gives no blur of what lies behind a
// window, so glass stands on an opaque neutral base of the scheme instead.
WindowSurface windowSurface(Material material, double amount, bool grain, ColorScheme scheme);

// The raised surface behind a selected row: a rounded rectangle with a shadow and, on
// glass, a thin light edge that fades from the top down. Nothing is drawn when off.
struct SelectionLook {
    bool shown = false;
    double radius = 8;
    Color fill;
    Color shadow;
    double shadowRadius = 0;
    double shadowY = 0;
    // The edge: drawn when its width is above 0, as a vertical gradient.
    double edgeWidth = 0;
    Color edgeTop;
    Color edgeBottom;
};
SelectionLook selectionLook(Material material, bool on, ColorScheme scheme);

} // namespace vimek
