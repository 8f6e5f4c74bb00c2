// The JSON stores of the profile: bookmarks, the ids of imported bookmarks, reading list,
// downloads and the assistant's memory. The first byte picks the store; whatever decodes must write out as valid UTF-8
// and read back as the same records.

#include "FuzzSupport.h"

#include "ai/AIMemory.h"
#include "downloads/DownloadsFile.h"
#include "library/Bookmark.h"
#include "library/ReadingItem.h"
#include "platform/JsonParse.h"
#include "platform/Uuid.h"

namespace {

template <typename T>
void roundTrip(std::string_view text, const char* what)
{
    auto decoded = vimek::json::decode<T>(text);
    if (!decoded)
        return;
    std::string written = vimek::json::encode(*decoded);
    vimek::fuzz::requireValidUTF8(written, what);
    auto again = vimek::json::decode<T>(written);
    if (!again)
        vimek::fuzz::fail(std::string(what) + " does not read back", again.error().message);
    if (vimek::json::encode(*again) != written)
        vimek::fuzz::fail(std::string(what) + " changed in a round trip", written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string_view text = vimek::fuzz::text(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0: roundTrip<std::vector<vimek::Bookmark>>(text, "bookmarks.json"); break;
    case 1: roundTrip<std::vector<vimek::ReadingItem>>(text, "reading-list.json"); break;
    case 2: roundTrip<std::vector<vimek::AIMemory::Fact>>(text, "memory.json"); break;
    case 3:
        if (auto items = vimek::DownloadsFile::decode(text)) {
            std::string written = vimek::DownloadsFile::encode(*items);
            vimek::fuzz::requireValidUTF8(written, "downloads.json");
            if (!vimek::DownloadsFile::decode(written))
                vimek::fuzz::fail("downloads.json does not read back", written);
        }
        break;
    case 4: roundTrip<std::vector<vimek::Uuid>>(text, "bookmark-imports.json"); break;
    }
    return 0;
}
