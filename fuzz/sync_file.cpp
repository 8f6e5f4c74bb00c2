// "Vimek Sync.json", written by another computer into the shared folder and read at every
// start: whatever decodes writes out as valid UTF-8 and reads back the same, and the
// bookmark tree it carries keeps only web addresses, each link either kept or counted as
// left out.

#include "FuzzSupport.h"

#include "app/SyncedBookmarks.h"
#include "library/Bookmark.h"
#include "model/FolderSyncPayload.h"

#include <glib.h>

namespace {

std::size_t links(const std::vector<vimek::Bookmark>& tree) { return vimek::bookmarkLinks(tree).size(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto payload = vimek::json::decode<vimek::FolderSyncPayload>(vimek::fuzz::text(data, size));
    if (!payload)
        return 0;
    std::string written = vimek::json::encode(*payload);
    vimek::fuzz::requireValidUTF8(written, "the sync file written back");
    auto again = vimek::json::decode<vimek::FolderSyncPayload>(written);
    if (!again)
        vimek::fuzz::fail("the sync file written back does not read", again.error().message);
    if (vimek::json::encode(*again) != written)
        vimek::fuzz::fail("the sync file changed in a round trip", written);

    auto tree = vimek::json::decodeValue<std::vector<vimek::Bookmark>>(payload->bookmarks);
    if (!tree)
        return 0;
    std::size_t before = links(*tree);
    auto synced = vimek::webBookmarksOnly(std::move(*tree));
    if (links(synced.items) + synced.leftOut != before)
        vimek::fuzz::fail("a synced link was neither kept nor counted as left out");
    for (const auto* link : vimek::bookmarkLinks(synced.items))
        if (g_ascii_strncasecmp(link->url->c_str(), "http:", 5) != 0 && g_ascii_strncasecmp(link->url->c_str(), "https:", 6) != 0)
            vimek::fuzz::fail("a synced bookmark is no web address", *link->url);
    return 0;
}
