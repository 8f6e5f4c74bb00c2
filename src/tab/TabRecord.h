#pragma once

#include "platform/Date.h"
#include "platform/JsonCodec.h"
#include "platform/JsonWriter.h"
#include "platform/Uuid.h"

#include <optional>
#include <string>

namespace vimek {

// The saved form of one tab, as the session file and the archive keep it.
struct TabRecord {
    Uuid id = Uuid::random();
    Uuid space;
    std::string url;
    std::string title;
    bool pinned = false;
    Date lastActive;
    std::optional<Uuid> folder;
    std::optional<std::string> customTitle;
    std::optional<std::string> homeURL;
    // No value and false are different values: a false that was read is written back.
    std::optional<bool> favorite;

    bool isFavorite() const { return favorite.value_or(false); }

    friend bool operator==(const TabRecord&, const TabRecord&) = default;
};

void writeJson(JsonWriter& w, const TabRecord& record);
void toJson(json::Json& j, const TabRecord& record);
void fromJson(const json::Json& j, TabRecord& record);

} // namespace vimek

template <>
struct std::hash<vimek::TabRecord> {
    std::size_t operator()(const vimek::TabRecord& record) const noexcept;
};
