#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vimek {

// The grain that window backgrounds tile over their material: `size` × `size` opaque grey
// pixels as RGBA bytes, row by row, each pixel's white level one byte drawn from `random`
// (every value equally likely).
std::vector<std::uint8_t> noisePixels(int size, const std::function<std::uint8_t()>& random);

// The side of the process's noise tile, in pixels.
inline constexpr int noiseTextureSize = 160;

} // namespace vimek
