// Arc's StorableSidebar.json: only web addresses come out.

#include "FuzzSupport.h"

#include "library/ArcSidebar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No result means the parser refused the input, which is a fine outcome; only what it accepts
    // is checked.
    auto spaces = vimek::parseArcSidebar(vimek::fuzz::text(data, size));
    if (!spaces)
        return 0;
    for (const auto& space : *spaces)
        for (const auto* list : {&space.pinned, &space.unpinned})
            for (const auto& [url, title] : *list)
                if (!url.starts_with("http"))
                    vimek::fuzz::fail("an address that is no web address was taken", url);
    return 0;
}
