#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// The side, in pixels, of every site icon the browser keeps.
constexpr int siteIconSide = 32;

// Decodes a downloaded icon with the toolkit's image loaders: refuses pictures wider or
// taller than `maxDimension` before their pixels are decoded, squeezes the rest into the
// 32 by 32 square and gives PNG bytes.
std::optional<std::string> decodeSiteIcon(const std::vector<std::uint8_t>& data, int maxDimension);

} // namespace vimek
