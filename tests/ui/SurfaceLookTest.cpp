/*
 * The look of window surfaces and of the selected item is derived from the material, the colour
 * scheme and a few settings. A stored string is first reduced to one of two materials, and that
 * material then selects the formulas for tint, grain, corner radius, edge and shadow. The tests
 * are tables whose row names appear in failure messages.
 */
#include "ui/SurfaceLook.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(SurfaceLook, only_glass_is_glass)
{
    // The match is exact and case sensitive, so "Glass" and the empty string both fall back to
    // solid.
    const struct {
        const char* stored;
        Material material;
    } cases[] = {
        {"glass", Material::Glass},
        {"solid", Material::Solid},
        {"frosted", Material::Solid},
        {"translucent", Material::Solid},
        {"", Material::Solid},
        {"Glass", Material::Solid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(materialFromSetting(c.stored), c.material) << c.stored;
}

TEST(SurfaceLook, the_window_background_by_material_amount_grain_and_scheme)
{
    // For glass, the amount is first limited to 0 to 1, then multiplied by 0.62 in the light
    // scheme or 0.45 in the dark one: 0.82 gives 0.5084 or 0.369. Grain has a fixed opacity per
    // scheme and does not depend on the amount. Solid ignores both settings.
    const struct {
        const char* name;
        Material material;
        double amount;
        bool grain;
        ColorScheme scheme;
        double tint;
        double grainOpacity;
    } cases[] = {
        {"solid is the tint alone", Material::Solid, 0.82, true, ColorScheme::Light, 1, 0},
        {"solid never has grain", Material::Solid, 0.82, true, ColorScheme::Dark, 1, 0},
        {"light glass", Material::Glass, 0.82, true, ColorScheme::Light, 0.82 * 0.62, 0.07},
        {"dark glass", Material::Glass, 0.82, true, ColorScheme::Dark, 0.82 * 0.45, 0.05},
        {"no grain when it is off", Material::Glass, 0.82, false, ColorScheme::Light, 0.82 * 0.62, 0},
        {"translucency 0 is untinted", Material::Glass, 0, true, ColorScheme::Light, 0, 0.07},
        {"translucency 1 is the strongest light tint", Material::Glass, 1, true, ColorScheme::Light, 0.62, 0.07},
        {"translucency 1 is the strongest dark tint", Material::Glass, 1, true, ColorScheme::Dark, 0.45, 0.05},
        {"a stored value past 1 counts as 1", Material::Glass, 7, true, ColorScheme::Dark, 0.45, 0.05},
        {"a negative one as 0", Material::Glass, -1, true, ColorScheme::Dark, 0, 0.05},
    };
    for (const auto& c : cases) {
        WindowSurface s = windowSurface(c.material, c.amount, c.grain, c.scheme);
        EXPECT_EQ(s.material, c.material) << c.name;
        EXPECT_DOUBLE_EQ(s.tintOpacity, c.tint) << c.name;
        EXPECT_DOUBLE_EQ(s.grainOpacity, c.grainOpacity) << c.name;
    }
    // The glass base follows the scheme, so dark glass stays dark.
    EXPECT_LT(windowSurface(Material::Glass, 0, false, ColorScheme::Dark).base.red, 0.3);
    // Amount 0 and no grain leave only the base colour to judge, with no tint mixed into the
    // reasoning.
    EXPECT_GT(windowSurface(Material::Glass, 0, false, ColorScheme::Light).base.red, 0.8);
}

TEST(SurfaceLook, the_selected_look_by_material_and_scheme)
{
    // Glass has the larger radius and shadow and is the only material with an edge line. The dark
    // fills are faint, 0.12 and 0.16, where the light ones are 1 and 0.72.
    const struct {
        const char* name;
        Material material;
        bool on;
        ColorScheme scheme;
        bool shown;
        double radius;
        double fillAlpha;
        double edge;
        double shadowRadius;
    } cases[] = {
        {"solid light", Material::Solid, true, ColorScheme::Light, true, 8, 1, 0, 3},
        {"solid dark", Material::Solid, true, ColorScheme::Dark, true, 8, 0.12, 0, 3},
        {"glass light", Material::Glass, true, ColorScheme::Light, true, 9, 0.72, 0.75, 6},
        {"glass dark", Material::Glass, true, ColorScheme::Dark, true, 9, 0.16, 0.75, 6},
        {"off on solid", Material::Solid, false, ColorScheme::Light, false, 8, 1, 0, 0},
        {"off on glass", Material::Glass, false, ColorScheme::Dark, false, 8, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SelectionLook look = selectionLook(c.material, c.on, c.scheme);
        EXPECT_EQ(look.shown, c.shown) << c.name;
        // When the selection is not shown, its other values do not matter, so the remaining
        // columns of the two "off" rows are never compared.
        if (!c.shown)
            continue;
        EXPECT_DOUBLE_EQ(look.radius, c.radius) << c.name;
        EXPECT_DOUBLE_EQ(look.fill.alpha, c.fillAlpha) << c.name;
        EXPECT_DOUBLE_EQ(look.edgeWidth, c.edge) << c.name;
        EXPECT_DOUBLE_EQ(look.shadowRadius, c.shadowRadius) << c.name;
    }
    SelectionLook glass = selectionLook(Material::Glass, true, ColorScheme::Light);
    // Only the order of the two alphas is fixed here, so the exact strengths can change without
    // breaking the test.
    EXPECT_GT(glass.edgeTop.alpha, glass.edgeBottom.alpha) << "the edge fades from the top down";
}
