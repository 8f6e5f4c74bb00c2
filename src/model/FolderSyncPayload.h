#pragma once

#include "model/Space.h"
#include "tab/TabRecord.h"
#include "platform/Date.h"
#include "platform/JsonCodec.h"

#include <functional>
#include <string>
#include <vector>

namespace vimek {

// The content of "Vimek Sync.json" in the user's sync folder.
struct FolderSyncPayload {
    std::string machine;
    Date saved;
    std::vector<Space> spaces;
    std::vector<TabRecord> pins;
    // The whole bookmark tree, as the bookmark store encodes it.
    json::Json bookmarks = json::Json::array();
};

void toJson(json::Json& j, const FolderSyncPayload& payload);
void fromJson(const json::Json& j, FolderSyncPayload& payload);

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
    // Takes another computer's whole tree in place of this one's; false when the tree
    // doesn't decode (nothing changes then).
    virtual bool replaceBookmarkTree(const json::Json& tree)
    {
        (void)tree;
        return false;
    }
};

// The name the sync file gives this computer.
std::string folderSyncMachineName();

} // namespace vimek
