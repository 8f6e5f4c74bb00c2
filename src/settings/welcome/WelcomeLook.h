#pragma once

#include "model/RGB.h"

#include <array>
#include <string_view>
#include <utility>

namespace vimek {

// The eight space colours the tour offers, left to right.
inline constexpr std::array<const char*, 8> welcomeSwatches = {"#F1D6DC", "#D8E4F4", "#CFE8D4", "#EFE3C4", "#E3D8F1",
    "#E9E7E2", "#CFE7E8", "#F3DCCB"};

// The tab layouts and window materials, as stored and as labelled.
inline constexpr std::array<std::pair<const char*, const char*>, 2> welcomeLayouts = {
    {{"side", "Down the side"}, {"top", "Across the top"}}};
inline constexpr std::array<std::pair<const char*, const char*>, 2> welcomeMaterials = {
    {{"solid", "Solid colour"}, {"glass", "Glass"}}};

// The preview window's body colour for a space colour: the colour pulled towards a near
// white, gently for light colours and strongly for dark ones, so the miniature never turns
// black. Unreadable text tints from the fallback colour.
RGB welcomeTint(std::string_view color);

// The colour `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to`).
RGB mixColors(const RGB& from, const RGB& to, double t);

} // namespace vimek
