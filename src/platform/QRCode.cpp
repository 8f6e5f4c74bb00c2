#include "platform/QRCode.h"

#include "platform/LibraryFunctions.h"

#include <qrencode.h>

#include <memory>

namespace vimek {

std::optional<QRCode> QRCode::encode(std::string_view payload)
{
    if (payload.empty())
        return std::nullopt;
    // The encoder is opened the first time a code is made.
    static const auto encodeData
        = libraryFunction<decltype(&QRcode_encodeData)>(VIMEK_QRENCODE_LIBRARY, "QRcode_encodeData");
    static const auto freeCode = libraryFunction<decltype(&QRcode_free)>(VIMEK_QRENCODE_LIBRARY, "QRcode_free");
    if (!encodeData || !freeCode)
        return std::nullopt;
    // Version 0 lets the library pick the smallest symbol that holds the data, in 8-bit
    // mode, so that any address (UTF-8 included) goes in byte for byte.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        encodeData(static_cast<int>(payload.size()), reinterpret_cast<const unsigned char*>(payload.data()), 0,
            QR_ECLEVEL_M),
        freeCode);
    if (!code || code->width <= 0)
        return std::nullopt;
    QRCode out;
    out.size = code->width;
    out.modules.resize(static_cast<size_t>(code->width) * code->width);
    for (size_t i = 0; i < out.modules.size(); ++i)
        out.modules[i] = (code->data[i] & 1) != 0;
    return out;
}

} // namespace vimek
