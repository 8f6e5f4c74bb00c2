#pragma once

#include <memory>
#include <string>

namespace vimek {

// One site icon: PNG data of 32 by 32 pixels, as views turn it into a texture.
struct FaviconImage {
    std::string png;
};

using FaviconImagePtr = std::shared_ptr<const FaviconImage>;

} // namespace vimek
