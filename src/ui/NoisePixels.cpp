#include "ui/NoisePixels.h"

namespace vimek {

std::vector<std::uint8_t> noisePixels(int size, const std::function<std::uint8_t()>& random)
{
    if (size <= 0)
        return {};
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

} // namespace vimek
