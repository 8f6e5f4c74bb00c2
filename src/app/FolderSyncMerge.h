#pragma once

#include "model/FolderSyncPayload.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace vimek {

class Bookmarks;
class Browser;

// What becomes of a sync file found in the folder.
enum class SyncFileVerdict {
    Ours,     // written by this install
    NotNewer, // merged already, or older than what was last merged from its install
    Merge,
};
// A file naming its install is compared with what was last merged from that install, by
// that install's own clock; an older file without an id is compared by name and against
// this computer's last write or merge.
SyncFileVerdict syncFileVerdict(const FolderSyncPayload& payload, Settings& settings);

// Adds the payload's spaces this window lacks and its pins whose addresses aren't open,
// replaces the bookmark tree with the payload's web links (keeping the old tree beside the
// store's file in a numbered copy, "bookmarks.before-sync-N.json"), records the merge and
// says so in a toast, which names what only this computer had and where its copy is. Only
// web addresses and about:blank become tabs, only web addresses bookmarks; colours other
// than "#RRGGBB" become the palette's. Bookmarks that couldn't be read at start are left
// alone, and the toast says so.
void mergeFolderSyncPayload(Browser& window, const FolderSyncPayload& payload, Bookmarks& store);

// Reads the sync folder's file now and merges it when another install wrote it after its
// last merge here. Nothing happens without a sync folder or file; a file that can't be read
// or doesn't decode is left as it is, and a toast says why nothing was synced. Gives
// whether it merged. The settings' sync-folder chooser calls it before the first write.
bool mergeFolderSync(Browser& window, Bookmarks& store);

// Merges at launch and whenever the application becomes active: the file is read off the
// main loop, and only when its time or size changed since the last look.
class FolderSyncWatcher {
public:
    explicit FolderSyncWatcher(Bookmarks& store);
    void check(Browser& window);
    // The same at once, for the window's own write: the file is read only when it changed
    // since the last look. Gives whether it merged.
    bool mergeNow(Browser& window);

private:
    struct Seen {
        std::filesystem::path path;
        std::optional<double> modified;
        std::uintmax_t size = 0;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    // The file as it is now, when it is new to the watcher; none otherwise.
    std::optional<Seen> changedFile(Browser& window) const;
    Bookmarks& m_store;
    std::optional<Seen> m_seen;
    bool m_reading = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace vimek
