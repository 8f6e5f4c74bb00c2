#pragma once

#include "ui/Color.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vimek {

// The grain that window backgrounds tile over their material: `size` × `size` opaque grey
// pixels as RGBA bytes, row by row, each pixel's white level one byte drawn from `random`
// (every value equally likely).
std::vector<std::uint8_t> noisePixels(int size, const std::function<std::uint8_t()>& random);

// The grain as it shows over a background of one colour `below`: each grey level of `noise`
// (RGBA bytes as noisePixels makes them) laid over `below` with the overlay blend, at
// `opacity`. The result is RGBA bytes with straight alpha, to be drawn normally over
// `below`: the same picture as an overlay blend, which the style system cannot weight.
std::vector<std::uint8_t> grainOver(const std::vector<std::uint8_t>& noise, const Color& below, double opacity);

// The side of the process's noise tile, in pixels.
inline constexpr int noiseTextureSize = 160;

} // namespace vimek
