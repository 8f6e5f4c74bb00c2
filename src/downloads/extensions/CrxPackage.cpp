/*
 * Finds the offset of the zip data by adding the lengths in a container header to the header's
 * fixed size, with every read preceded by a size check.
 */
#include "downloads/extensions/CrxPackage.h"

#include "downloads/extensions/ExtensionTexts.h"

#include <cstdint>

namespace vimek {

namespace {

// The caller makes sure that four bytes exist at `at`. Bytes 00 01 00 00 give 256; the unsigned
// cast stops bytes from 0x80 up from sign-extending.
std::uint64_t littleEndian32(std::string_view bytes, std::size_t at)
{
    std::uint64_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

Result<std::size_t> zipStart(std::string_view package)
{
    if (!package.starts_with("Cr24"))
        return 0;
    if (package.size() < 12)
        return fail(exttext::cannotUnpack);
    std::uint64_t version = littleEndian32(package, 4);
    // The 64-bit sum cannot wrap, even with two lengths near 4 GiB. A version 3 header length of
    // 100 gives 112.
    std::uint64_t start = 0;
    if (version == 3) {
        start = 12 + littleEndian32(package, 8);
    } else {
        if (package.size() < 16)
            return fail(exttext::cannotUnpack);
        start = 16 + littleEndian32(package, 8) + littleEndian32(package, 12);
    }
    if (start >= package.size())
        return fail(exttext::cannotUnpack);
    return static_cast<std::size_t>(start);
}

} // namespace vimek
