#pragma once

#include "tab/TabNavigationHost.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vimek {

// Decodes a downloaded icon with the toolkit's image loaders: refuses pictures wider or
// taller than SoupFaviconFetcher::maximumSide before their pixels are decoded, squeezes the
// rest into the 32 by 32 square and gives PNG bytes.
std::optional<SiteIcon> decodeSiteIcon(const std::vector<std::uint8_t>& data);

// Installs decodeSiteIcon into the shared fetcher.
void installSiteIconDecoder();

} // namespace vimek
