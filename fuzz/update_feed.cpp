// The update feed and its version numbers: comparing is consistent both ways.

#include "FuzzSupport.h"

#include "app/UpdateFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = vimek::fuzz::text(data, size);
    if (auto feed = vimek::decodeUpdateFeed(text)) {
        if (vimek::compareVersions(feed->version, feed->version) != 0)
            vimek::fuzz::fail("a version differs from itself", feed->version);
        (void)vimek::feedAddressProblem(feed->url);
    }
    // The same input serves a second time, split at its first newline: "1.2\n1.10" compares "1.2"
    // with "1.10".
    auto cut = text.find('\n');
    if (cut != std::string_view::npos) {
        auto a = text.substr(0, cut);
        auto b = text.substr(cut + 1);
        int ab = vimek::compareVersions(a, b);
        int ba = vimek::compareVersions(b, a);
        // Only the signs count. Results of -1 and 5 agree, as swapping turns less into greater; -1
        // and 0 do not.
        if ((ab < 0) != (ba > 0) || (ab == 0) != (ba == 0))
            vimek::fuzz::fail("comparing versions is not symmetric", text);
    }
    return 0;
}
