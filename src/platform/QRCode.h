#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vimek {

// A QR code as its square of modules: true is a dark module. Row by row, `size` × `size`.
struct QRCode {
    int size = 0;
    std::vector<bool> modules;

    bool dark(int x, int y) const { return modules[static_cast<size_t>(y) * size + x]; }
    friend bool operator==(const QRCode&, const QRCode&) = default;

    // The code of `payload` (its bytes as they are) at error-correction level M, which a
    // phone still reads with some of the code smudged. None when the payload is empty or
    // longer than a QR code holds at that level (2,331 bytes).
    static std::optional<QRCode> encode(std::string_view payload);
    static constexpr size_t capacityAtLevelM = 2331;
};

} // namespace vimek
