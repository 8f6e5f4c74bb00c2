#pragma once

#include "platform/JsonCodec.h"
#include "platform/JsonWriter.h"
#include "platform/Uuid.h"

#include <optional>
#include <string>

namespace vimek {

// One folder in a space's sidebar. A folder with a feed address is a live folder.
struct TabFolder {
    Uuid id = Uuid::random();
    std::string name;
    bool collapsed = false;
    std::optional<std::string> feed;

    friend bool operator==(const TabFolder&, const TabFolder&) = default;
};

void writeJson(JsonWriter& w, const TabFolder& folder);
void toJson(json::Json& j, const TabFolder& folder);
void fromJson(const json::Json& j, TabFolder& folder);

} // namespace vimek

template <>
struct std::hash<vimek::TabFolder> {
    std::size_t operator()(const vimek::TabFolder& folder) const noexcept;
};
