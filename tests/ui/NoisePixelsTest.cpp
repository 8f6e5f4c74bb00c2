#include "ui/NoisePixels.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(NoisePixels, OneOpaqueGreyPixelPerDrawRowByRow)
{
    std::uint8_t next = 0;
    int draws = 0;
    auto pixels = noisePixels(3, [&] {
        ++draws;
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
