#pragma once

#include "model/Space.h"
#include "tab/TabRecord.h"
#include "platform/Date.h"
#include "platform/JsonCodec.h"
#include "platform/Settings.h"

#include <functional>
#include <string>
#include <vector>

namespace vimek {

// The content of "Vimek Sync.json" in the user's sync folder.
struct FolderSyncPayload {
    // The computer's name, for people; two computers may well share one.
    std::string machine;
    // The writing install's own id. Files of older versions lack it and are told apart by
    // their time alone: another computer may have the same name.
    std::optional<std::string> machineID;
    Date saved;
    std::vector<Space> spaces;
    std::vector<TabRecord> pins;
    // The whole bookmark tree, as the bookmark store encodes it.
    json::Json bookmarks = json::Json::array();
};

void toJson(json::Json& j, const FolderSyncPayload& payload);
void fromJson(const json::Json& j, FolderSyncPayload& payload);

// The name this computer writes into the sync file.
std::string syncMachineName();
// This install's id in the sync file, made the first time it is asked for and kept in the
// settings ("syncMachineID").
std::string syncMachineID(Settings& settings);
inline constexpr const char* syncFileName = "Vimek Sync.json";

// The narrow view of the bookmark store that the sync file needs.
class BookmarkTreeSource {
public:
    virtual ~BookmarkTreeSource() = default;
    // The bookmark tree as a JSON array of bookmarks.
    virtual json::Json bookmarkTreeJSON() const = 0;
    // Whether the store holds the user's tree yet: it reads its file in the background, and
    // a tree taken before that would be empty.
    virtual bool treeReady() const = 0;
    // Runs `then` once treeReady() (at once when it already is).
    virtual void whenTreeReady(std::function<void()> then) = 0;
};

} // namespace vimek
