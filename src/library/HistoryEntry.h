#pragma once

#include "platform/Date.h"
#include "platform/JsonCodec.h"

#include <cstdint>
#include <string>

namespace vimek {

// One visited address: the last non-empty title seen, how often and when last.
struct HistoryEntry {
    std::string url;
    std::string title;
    std::int64_t visits = 0;
    Date last;

    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

void toJson(json::Json& j, const HistoryEntry& entry);
void fromJson(const json::Json& j, HistoryEntry& entry);

} // namespace vimek
