/*
 * Writes a reading-list item as JSON and reads it back under the same five keys, and hashes those
 * five fields, so items equal under == hash alike.
 */
#include "library/ReadingItem.h"

#include "platform/RecordHash.h"

namespace vimek {

void toJson(json::Json& j, const ReadingItem& item)
{
    json::put(j, "id", item.id);
    json::put(j, "url", item.url);
    json::put(j, "title", item.title);
    json::put(j, "added", item.added);
    json::put(j, "read", item.read);
}

void fromJson(const json::Json& j, ReadingItem& item)
{
    // No key may be missing, not even "read", which has a default in the struct.
    json::require(j, "id", item.id);
    json::require(j, "url", item.url);
    json::require(j, "title", item.title);
    json::require(j, "added", item.added);
    json::require(j, "read", item.read);
}

} // namespace vimek

std::size_t std::hash<vimek::ReadingItem>::operator()(const vimek::ReadingItem& item) const noexcept
{
    vimek::RecordHasher h;
    h.add(item.id);
    h.add(item.url);
    h.add(item.title);
    h.add(item.added);
    h.add(item.read);
    return h.seed;
}
