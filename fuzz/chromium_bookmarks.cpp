// A Chromium-family "Bookmarks" file: only web addresses come out.

#include "FuzzSupport.h"

#include "library/ChromeBookmarks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto links = vimek::parseChromeBookmarks(vimek::fuzz::text(data, size));
    // Refused input passes; of accepted input, every link must begin with "http", which covers
    // https too. The title goes into no check.
    if (!links)
        return 0;
    for (const auto& [url, title] : links->links)
        if (!url.starts_with("http"))
            vimek::fuzz::fail("an address that is no web address was taken", url);
    return 0;
}
