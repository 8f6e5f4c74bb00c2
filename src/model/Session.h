#pragma once

#include "model/Space.h"
#include "platform/JsonWriter.h"
#include "tab/TabRecord.h"

#include <optional>
#include <vector>

namespace vimek {

// The saved state of all ordinary windows: the content of session.json.
struct Session {
    std::vector<Space> spaces;
    std::vector<TabRecord> tabs;
    Uuid activeSpace;
    // Oldest first, the most recently closed last.
    std::vector<TabRecord> closed;
    std::optional<std::vector<TabRecord>> archive;
    // How many records the file held that could not be read and were left out; never
    // written.
    size_t unreadable = 0;

    // A session is usable only when it has at least one space.
    bool isUsable() const { return !spaces.empty(); }
};

void writeJson(JsonWriter& w, const Session& session);
void toJson(json::Json& j, const Session& session);
void fromJson(const json::Json& j, Session& session);

} // namespace vimek
