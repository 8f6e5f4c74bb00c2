// RSS and Atom feeds of live folders: at most the limit, and only web links.

#include "FuzzSupport.h"

#include "library/FeedParser.h"

#include <glib.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto entries = vimek::parseFeed(vimek::fuzz::text(data, size), 50);
    if (entries.size() > 50)
        vimek::fuzz::fail("more entries than the limit");
    for (const auto& entry : entries) {
        vimek::fuzz::requireValidUTF8(entry.title, "an entry's title");
        if (g_ascii_strncasecmp(entry.link.c_str(), "http", 4) != 0)
            vimek::fuzz::fail("a link that is no web address was taken", entry.link);
    }
    return 0;
}
