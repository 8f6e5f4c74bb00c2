/*
 * Grain is made in two steps: random bytes become an opaque grey RGBA image, which is then blended
 * for a given background colour and opacity.
 */
#include "ui/NoisePixels.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(NoisePixels, OneOpaqueGreyPixelPerDrawRowByRow)
{
    std::uint8_t next = 0;
    int draws = 0;
    auto pixels = noisePixels(3, [&] {
        ++draws;
        // Nine draws reach 180, so the byte does not wrap and each pixel has a distinct level that
        // shows its position.
        return next += 20;
    });
    ASSERT_EQ(pixels.size(), 3u * 3u * 4u);
    EXPECT_EQ(draws, 9);
    for (size_t i = 0; i < 9; ++i) {
        const std::uint8_t level = static_cast<std::uint8_t>(20 * (i + 1));
        EXPECT_EQ(pixels[4 * i], level) << "pixel " << i;
        EXPECT_EQ(pixels[4 * i + 1], level);
        EXPECT_EQ(pixels[4 * i + 2], level);
        EXPECT_EQ(pixels[4 * i + 3], 255);
    }
}

TEST(NoisePixels, grain_over_a_colour_is_the_overlay_blend_at_its_opacity)
{
    // Greys 0, 128 and 255 over a dark and a light background.
    const std::vector<std::uint8_t> noise{0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255};
    // Opacity 0.07 gives alpha 0.07 × 255 = 17.85, stored as 18. The colours are not multiplied by
    // it: grain 128 over 0.2 stays 51.
    const struct {
        const char* name;
        Color below;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        // Dark half: 2 × below × grain.
        {"dark", Color::grey(0.2), {0, 0, 0, 18, 51, 51, 51, 18, 102, 102, 102, 18}},
        // Light half: 1 − 2 × (1 − below) × (1 − grain).
        {"light", Color::grey(0.8), {153, 153, 153, 18, 204, 204, 204, 18, 255, 255, 255, 18}},
        // Each channel on its own.
        {"colour", Color{0.2, 0.8, 0.5, 1}, {0, 153, 0, 18, 51, 204, 128, 18, 102, 255, 255, 18}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grainOver(noise, c.below, 0.07), c.expected) << c.name;
}
