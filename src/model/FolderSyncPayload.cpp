/*
 * Converts the sync file's payload to and from JSON, and supplies the computer name and install id
 * that identify its writer. Reading throws at the first bad member, so a payload may be partly
 * filled after a failure.
 */
#include "model/FolderSyncPayload.h"

#include <glib.h>

namespace vimek {

void toJson(json::Json& j, const FolderSyncPayload& payload)
{
    json::put(j, "machine", payload.machine);
    json::put(j, "machineID", payload.machineID);
    json::put(j, "saved", payload.saved);
    json::put(j, "spaces", payload.spaces);
    json::put(j, "pins", payload.pins);
    json::put(j, "bookmarks", payload.bookmarks);
}

void fromJson(const json::Json& j, FolderSyncPayload& payload)
{
    json::require(j, "machine", payload.machine);
    json::optional(j, "machineID", payload.machineID);
    json::require(j, "saved", payload.saved);
    json::require(j, "spaces", payload.spaces);
    json::require(j, "pins", payload.pins);
    json::require(j, "bookmarks", payload.bookmarks);
    // The bookmarks stay raw JSON, which accepts a value of any kind, so the list shape has to be
    // checked here.
    if (!payload.bookmarks.is_array())
        json::fail("bookmarks", "is not a list");
}

std::string syncMachineName()
{
    const char* name = g_get_host_name();
    return name && *name ? name : "This computer";
}

std::string syncMachineID(Settings& settings)
{
    auto id = settings.stringValue("syncMachineID");
    // An empty setting counts as no id; the new one is stored at once so later calls return the
    // same.
    if (id.empty()) {
        id = Uuid::random().string();
        settings.set("syncMachineID", id);
    }
    return id;
}

} // namespace vimek
