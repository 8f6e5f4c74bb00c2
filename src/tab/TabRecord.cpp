// JSON form of a tab's record, the way the session file and the archive keep it: the keys
// are the field names; optional fields are left out when they have no value.
#include "tab/TabRecord.h"

#include "platform/RecordHash.h"

namespace vimek {

void toJson(json::Json& j, const TabRecord& record)
{
    json::put(j, "id", record.id);
    json::put(j, "space", record.space);
    json::put(j, "url", record.url);
    json::put(j, "title", record.title);
    json::put(j, "pinned", record.pinned);
    json::put(j, "lastActive", record.lastActive);
    json::put(j, "folder", record.folder);
    json::put(j, "customTitle", record.customTitle);
    json::put(j, "homeURL", record.homeURL);
    json::put(j, "favorite", record.favorite);
}

void fromJson(const json::Json& j, TabRecord& record)
{
    json::require(j, "id", record.id);
    json::require(j, "space", record.space);
    json::require(j, "url", record.url);
    json::require(j, "title", record.title);
    json::require(j, "pinned", record.pinned);
    json::require(j, "lastActive", record.lastActive);
    json::optional(j, "folder", record.folder);
    json::optional(j, "customTitle", record.customTitle);
    json::optional(j, "homeURL", record.homeURL);
    json::optional(j, "favorite", record.favorite);
}

} // namespace vimek

std::size_t std::hash<vimek::TabRecord>::operator()(const vimek::TabRecord& r) const noexcept
{
    vimek::RecordHasher h;
    h.add(r.id);
    h.add(r.space);
    h.add(r.url);
    h.add(r.title);
    h.add(r.pinned);
    h.add(r.lastActive);
    h.add(r.folder);
    h.add(r.customTitle);
    h.add(r.homeURL);
    h.add(r.favorite);
    return h.seed;
}
