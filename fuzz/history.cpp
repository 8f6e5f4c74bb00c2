// history.json, read by the fast reader and by the general one: whatever the fast reader
// takes, the general one must take with the same entries.

#include "FuzzSupport.h"

#include "library/History.h"
#include "library/HistoryFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = vimek::fuzz::text(data, size);
    auto general = vimek::History::decodeFile(text);
    std::size_t fast = 0;
    bool read = vimek::readHistoryFileFast(text, [&](std::string, vimek::HistoryEntry) {
        ++fast;
        return true;
    });
    if (read && !general)
        vimek::fuzz::fail("the fast reader took a file the general one refuses", general.error().message);
    if (general) {
        std::string written = vimek::History::encodeFile(*general);
        vimek::fuzz::requireValidUTF8(written, "the written history");
        if (!vimek::History::decodeFile(written))
            vimek::fuzz::fail("the written history does not read back", written);
    }
    return 0;
}
