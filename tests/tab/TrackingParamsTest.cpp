/*
 * Runs stripTrackingParams over a table of addresses and compares each result with the exact text
 * expected.
 */
#include "tab/TrackingParams.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(TrackingParams, strips_tracking_names_and_keeps_the_rest_as_written)
{
    struct Case {
        const char* in;
        // No value means there was nothing to strip, so the caller can keep its own address.
        std::optional<std::string> out;
    };
    // Names match whatever their case and even when percent-encoded, while kept parts stay byte
    // for byte. "si" is dropped on the two media sites only, and a "?" after "#" starts no query.
    const Case cases[] = {
        {"https://shop.test/p?utm_source=x&id=7&FBCLID=abc", "https://shop.test/p?id=7"},
        {"https://shop.test/p?utm_medium=mail", "https://shop.test/p"},
        {"https://shop.test/p?utm_medium=mail#top", "https://shop.test/p#top"},
        {"https://shop.test/p?id=7&q=a%20b", std::nullopt},
        {"https://shop.test/p", std::nullopt},
        {"https://shop.test/p?", std::nullopt},
        {"https://shop.test/p#a?utm_source=x", std::nullopt},
        {"https://shop.test/p?q=caf%C3%A9&gclid=1&x", "https://shop.test/p?q=caf%C3%A9&x"},
        {"https://shop.test/p?utm%5Fsource=x&a=1", "https://shop.test/p?a=1"},
        {"https://www.youtube.com/watch?v=1&si=abc", "https://www.youtube.com/watch?v=1"},
        {"https://open.spotify.com/t/1?si=abc", "https://open.spotify.com/t/1"},
        {"https://example.test/a?si=abc", std::nullopt},
        {"not an address", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripTrackingParams(c.in), c.out) << c.in;
}
