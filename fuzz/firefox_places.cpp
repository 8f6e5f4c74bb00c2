// Firefox's places.sqlite, read from a private copy: a damaged database gives nothing, and
// nothing but the copy is written.

#include "FuzzSupport.h"

#include "library/FirefoxBookmarks.h"

#include <glib.h>

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vimek::fuzz::ScratchFolder folder;
    auto places = folder.path() / "places.sqlite";
    std::ofstream(places, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const auto& [url, title] : vimek::importFirefoxBookmarks(places))
        if (g_ascii_strncasecmp(url.c_str(), "http", 4) != 0)
            vimek::fuzz::fail("an address that is no web address was taken", url);
    folder.requireOnly({"places.sqlite"});
    return 0;
}
