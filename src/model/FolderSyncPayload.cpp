#include "model/FolderSyncPayload.h"

namespace vimek {

void toJson(json::Json& j, const FolderSyncPayload& payload)
{
    json::put(j, "machine", payload.machine);
    json::put(j, "saved", payload.saved);
    json::put(j, "spaces", payload.spaces);
    json::put(j, "pins", payload.pins);
    json::put(j, "bookmarks", payload.bookmarks);
}

void fromJson(const json::Json& j, FolderSyncPayload& payload)
{
    json::require(j, "machine", payload.machine);
    json::require(j, "saved", payload.saved);
    json::require(j, "spaces", payload.spaces);
    json::require(j, "pins", payload.pins);
    json::require(j, "bookmarks", payload.bookmarks);
    if (!payload.bookmarks.is_array())
        json::fail("bookmarks", "is not a list");
}

} // namespace vimek
