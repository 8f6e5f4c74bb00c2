// JSON form of a tab's record, the way the session file and the archive keep it: the keys
// are the field names; optional fields are left out when they have no value.
#include "tab/TabRecord.h"

#include "platform/RecordHash.h"

namespace vimek {

// The members in the order of their names, as the general encoder has always written
// them, so a session file comes out byte for byte as it did before.
void writeJson(JsonWriter& w, const TabRecord& record)
{
    w.member("customTitle", record.customTitle);
    w.member("favorite", record.favorite);
    w.member("folder", record.folder);
    w.member("homeURL", record.homeURL);
    w.member("id", record.id);
    w.member("lastActive", record.lastActive);
    w.member("pinned", record.pinned);
    w.member("space", record.space);
    w.member("title", record.title);
    w.member("url", record.url);
}

// The document is read from the text the writer gives, so the members are listed once.
void toJson(json::Json& j, const TabRecord& record) { j = json::Json::parse(writeJsonText(record)); }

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
