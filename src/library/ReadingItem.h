#pragma once

#include "platform/Date.h"
#include "platform/JsonCodec.h"
#include "platform/Uuid.h"

#include <string>

namespace vimek {

// One page saved to read later.
struct ReadingItem {
    Uuid id;
    std::string url;
    std::string title;
    Date added;
    bool read = false;

    friend bool operator==(const ReadingItem&, const ReadingItem&) = default;
};

void toJson(json::Json& j, const ReadingItem& item);
void fromJson(const json::Json& j, ReadingItem& item);

} // namespace vimek

// Over all five fields, in step with ==.
template <>
struct std::hash<vimek::ReadingItem> {
    std::size_t operator()(const vimek::ReadingItem& item) const noexcept;
};
