/*
 * Maps a history entry to JSON and back under four keys, which the fast file reader also matches
 * by name, so all must change together.
 */
#include "library/HistoryEntry.h"

namespace vimek {

void toJson(json::Json& j, const HistoryEntry& entry)
{
    json::put(j, "url", entry.url);
    json::put(j, "title", entry.title);
    json::put(j, "visits", entry.visits);
    json::put(j, "last", entry.last);
}

void fromJson(const json::Json& j, HistoryEntry& entry)
{
    json::require(j, "url", entry.url);
    json::require(j, "title", entry.title);
    json::require(j, "visits", entry.visits);
    json::require(j, "last", entry.last);
}

} // namespace vimek
