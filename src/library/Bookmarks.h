#pragma once

#include "library/Bookmark.h"
#include "library/StoreFile.h"
#include "library/StoreReadiness.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

// The user's bookmark tree, kept in "bookmarks.json" in the profile folder. Every change
// replaces the whole top-level list at once (observers see one change) and writes the file.
// The file is read on the store's worker thread, so a large tree costs the main loop
// nothing at start: until it has been read the tree is empty, and whoever needs the
// user's bookmarks waits with whenLoaded(). Main thread only.
class Bookmarks {
public:
    using ImportedLink = std::pair<std::string, std::string>; // (address, title)

    // Starts reading `file`; the folders made by imports are remembered beside it.
    Bookmarks(std::filesystem::path file, StoreAlerts* alerts);

    Bookmarks(const Bookmarks&) = delete;
    Bookmarks& operator=(const Bookmarks&) = delete;

    // The application's store, loaded from the profile folder on first use.
    static Bookmarks& shared();

    bool isLoaded() const { return m_readiness.ready(); }
    // Emitted on the main loop once the file's tree has joined the store.
    sigc::signal<void()>& loaded() { return m_readiness.signal(); }
    // Runs `then` at once when the file has been read, otherwise once it has.
    void whenLoaded(std::function<void()> then) { m_readiness.whenReady(std::move(then)); }
    // Waits for the file now instead of on a later turn of the main loop.
    void finishLoading();

    const std::vector<Bookmark>& items() const { return m_items; }
    // Replaces the whole tree and tells observers; call save() afterwards to keep it.
    void setItems(std::vector<Bookmark> items);
    sigc::signal<void()>& itemsChanged() { return m_itemsChanged; }

    void save();
    // Replaces the whole tree, hands the file its write, then tells observers once: the
    // one step a batch (an import, a merge) takes, whatever its size.
    void commit(std::vector<Bookmark> items);

    // The first link, depth first from the top, whose address equals `url` exactly.
    std::optional<Bookmark> bookmarkForURL(const std::string& url) const;

    // Adds a link at the end of the top level or of the folder `folder`. An empty title
    // becomes the address. Gives false, changing nothing, when `folder` names no folder.
    bool add(const std::string& url, const std::string& title, std::optional<Uuid> folder = std::nullopt);
    // Adds an empty folder at the end of the top level or of `parent`.
    bool addFolder(const std::string& name, std::optional<Uuid> parent = std::nullopt);
    // Applies `change` to the first node with `id`; gives false when there is none.
    bool updateNode(const Uuid& id, const std::function<void(Bookmark&)>& change);
    // Removes the node with `id` wherever it is, a folder with all it holds. Always saves.
    void remove(const Uuid& id);
    // Moves the node to the end of the folder `target`, or of the top level. Refused
    // (false, nothing changes) when the node or the target folder doesn't exist, or the
    // target is the node itself or lies inside it.
    bool move(const Uuid& id, std::optional<Uuid> target);
    // Adds the links of another browser as one folder named `name` at the end of the top
    // level, replacing the folder an earlier import of that name made. Folders the user
    // made are never replaced, whatever their title.
    void mergeImported(const std::vector<ImportedLink>& links, const std::string& name);

    // A rename still being typed: the node's title changes in the tree at once, but
    // nothing is written or announced until settleTitles(), so a key costs no save.
    // Gives false when there is no such node.
    bool retitle(const Uuid& id, const std::string& title);
    // Writes and announces the titles retitle() changed, once; nothing when none did.
    void settleTitles();
    bool hasUnsettledTitles() const { return m_unsettledTitles; }

    // Writes what retitle() left unsettled, then waits for the file writes handed over so
    // far (at quit, in tests).
    void flush();

    LoadOutcome loadOutcome() const { return m_file.outcome(); }
    const std::filesystem::path& file() const { return m_file.path(); }

private:
    // Is `id` the id of a folder anywhere in the tree?
    bool isFolder(const std::optional<Uuid>& id) const;
    void saveImportedFolders();
    // A change made before the file was read would be lost when the file's tree arrived,
    // or would write a tree without it over the file: changes wait for the file first.
    void ensureLoaded();
    void settleIfBothRead();

    StoreFile m_file;
    // Ids of the folders imports made, so that the next import of the same browser
    // replaces only those.
    StoreFile m_importsFile;
    std::vector<Bookmark> m_items;
    std::set<Uuid> m_importedFolders;
    sigc::signal<void()> m_itemsChanged;
    bool m_unsettledTitles = false;
    bool m_treeRead = false;
    bool m_importsRead = false;
    StoreReadiness m_readiness;
};

} // namespace vimek
