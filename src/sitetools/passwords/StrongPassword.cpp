/*
 * Builds a password by drawing characters one at a time from a source of 32-bit numbers, by
 * default the kernel's.
 */
#include "sitetools/passwords/StrongPassword.h"

#include <sys/random.h>

#include <cstring>
#include <string_view>

namespace vimek {

namespace {

std::uint32_t secureRandom()
{
    std::uint32_t value = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    // getrandom may be interrupted or give fewer bytes than asked, so it is called until all four
    // are filled.
    while (got < sizeof value) {
        ssize_t n = getrandom(bytes + got, sizeof value - got, 0);
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    return value;
}

// One character of `from`, uniformly: values past the last whole multiple of the size are
// drawn again, so no character is likelier than another.
char pick(std::string_view from, const std::function<std::uint32_t()>& random)
{
    const auto size = static_cast<std::uint32_t>(from.size());
    // For 8 characters the limit is 4294967288, so the top eight values are drawn again. `from`
    // must not be empty, as its size divides.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % size);
    std::uint32_t value;
    do
        value = random();
    while (value >= limit);
    return from[value % size];
}

} // namespace

std::string strongPassword(const std::function<std::uint32_t()>& random)
{
    constexpr std::string_view alphabet = strongPasswordAlphabet;
    constexpr std::string_view digits = "23456789";
    constexpr std::string_view capitals = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    std::string out;
    for (int group = 0; group < 4; ++group) {
        if (group > 0)
            out += '-';
        for (int i = 0; i < 5; ++i)
            out += pick(alphabet, random);
    }
    // Dashes sit at 5, 11 and 17; 10 ends the second group and 12 starts the third, so neither
    // overwrite hits one.
    out[10] = pick(digits, random);
    out[12] = pick(capitals, random);
    return out;
}

std::string strongPassword()
{
    return strongPassword(secureRandom);
}

} // namespace vimek
