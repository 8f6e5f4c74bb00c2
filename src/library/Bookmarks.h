#pragma once

#include "library/Bookmark.h"
#include "library/StoreFile.h"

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
// Main thread only.
class Bookmarks {
public:
    using ImportedLink = std::pair<std::string, std::string>; // (address, title)

    // Loads `file` now; the folders made by imports are remembered beside it.
    Bookmarks(std::filesystem::path file, StoreAlerts* alerts);

    Bookmarks(const Bookmarks&) = delete;
    Bookmarks& operator=(const Bookmarks&) = delete;

    // The application's store, loaded from the profile folder on first use.
    static Bookmarks& shared();

    const std::vector<Bookmark>& items() const { return m_items; }
    // Replaces the whole tree and tells observers; call save() afterwards to keep it.
    void setItems(std::vector<Bookmark> items);
    sigc::signal<void()>& itemsChanged() { return m_itemsChanged; }

    void save();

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

    // Waits for the file writes handed over so far (at quit, in tests).
    void flush();

    LoadOutcome loadOutcome() const { return m_file.outcome(); }

private:
    // Is `id` the id of a folder anywhere in the tree?
    bool isFolder(const std::optional<Uuid>& id) const;
    void commit(std::vector<Bookmark> items);
    void saveImportedFolders();

    StoreFile m_file;
    // Ids of the folders imports made, so that the next import of the same browser
    // replaces only those.
    StoreFile m_importsFile;
    std::vector<Bookmark> m_items;
    std::set<Uuid> m_importedFolders;
    sigc::signal<void()> m_itemsChanged;
};

} // namespace vimek
