/*
 * Makes grain as RGBA bytes in two steps: noisePixels draws one random grey per pixel, and
 * grainOver turns that tile into the colours it shows over a given background. The second step
 * relies on the first's layout of four bytes per pixel with equal colour channels.
 */
#include "ui/NoisePixels.h"

#include <algorithm>
#include <cmath>

namespace vimek {

std::vector<std::uint8_t> noisePixels(int size, const std::function<std::uint8_t()>& random)
{
    if (size <= 0)
        return {};
    // Widened before multiplying, so a large size does not overflow int.
    const size_t count = static_cast<size_t>(size) * static_cast<size_t>(size);
    std::vector<std::uint8_t> pixels(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t level = random();
        pixels[4 * i] = level;
        pixels[4 * i + 1] = level;
        pixels[4 * i + 2] = level;
        pixels[4 * i + 3] = 255;
    }
    return pixels;
}

namespace {

// The overlay blend of one channel: darkens the dark half of `below`, lightens the light half.
double overlay(double below, double grain)
{
    // The halves meet at 0.5, and a grain of 0.5 leaves the channel unchanged: 2 * 0.2 * 0.5 =
    // 0.2.
    return below < 0.5 ? 2 * below * grain : 1 - 2 * (1 - below) * (1 - grain);
}

std::uint8_t byte(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

} // namespace

std::vector<std::uint8_t> grainOver(const std::vector<std::uint8_t>& noise, const Color& below, double opacity)
{
    std::vector<std::uint8_t> pixels(noise.size());
    const std::uint8_t alpha = byte(opacity);
    for (size_t i = 0; i + 3 < noise.size(); i += 4) {
        // The first byte stands for the whole pixel, since the noise is grey.
        const double grain = noise[i] / 255.0;
        pixels[i] = byte(overlay(below.red, grain));
        pixels[i + 1] = byte(overlay(below.green, grain));
        pixels[i + 2] = byte(overlay(below.blue, grain));
        pixels[i + 3] = alpha;
    }
    return pixels;
}

} // namespace vimek
