#include "library/Bookmarks.h"

#include "platform/JsonParse.h"
#include "platform/Paths.h"

#include <memory>
#include <utility>

namespace vimek {

namespace fs = std::filesystem;

namespace {

fs::path importsFileBeside(const fs::path& file)
{
    return file.parent_path() / "bookmark-imports.json";
}

// Drops every node with `id`; every folder's list is filtered the same way, at every depth.
std::vector<Bookmark> without(const std::vector<Bookmark>& nodes, const Uuid& id)
{
    std::vector<Bookmark> kept;
    kept.reserve(nodes.size());
    for (const auto& node : nodes) {
        if (node.id == id)
            continue;
        Bookmark copy = node;
        // A link read from a foreign file may carry a list too; it is searched by id like
        // any other, so it is filtered like any other, or a moved node would be left twice.
        if (copy.children)
            copy.children = without(*copy.children, id);
        else if (copy.isFolder())
            copy.children.emplace();
        kept.push_back(std::move(copy));
    }
    return kept;
}

void appendChild(Bookmark& folder, Bookmark child)
{
    if (!folder.children)
        folder.children.emplace();
    folder.children->push_back(std::move(child));
}

} // namespace

Bookmarks::Bookmarks(fs::path file, StoreAlerts* alerts)
    : m_file(file, "Bookmarks", alerts)
    , m_importsFile(importsFileBeside(file), "Bookmark imports", nullptr)
{
    m_file.loadInBackground<std::vector<Bookmark>>(json::decode<std::vector<Bookmark>>,
                                                   [this](std::vector<Bookmark> items) {
                                                       m_items = std::move(items);
                                                       m_treeRead = true;
                                                       settleIfBothRead();
                                                   });
    // Losing this list only means a later import adds a folder instead of replacing one.
    m_importsFile.loadInBackground<std::vector<Uuid>>(json::decode<std::vector<Uuid>>, [this](std::vector<Uuid> ids) {
        m_importedFolders.insert(ids.begin(), ids.end());
        m_importsRead = true;
        settleIfBothRead();
    });
}

void Bookmarks::settleIfBothRead()
{
    if (!m_treeRead || !m_importsRead)
        return;
    // Views that drew the empty tree before the file arrived draw it again.
    m_itemsChanged.emit();
    m_readiness.markReady();
}

void Bookmarks::finishLoading()
{
    m_file.finishLoading();
    m_importsFile.finishLoading();
}

void Bookmarks::ensureLoaded()
{
    if (!isLoaded())
        finishLoading();
}

Bookmarks& Bookmarks::shared()
{
    static auto instance = std::make_unique<Bookmarks>(paths::profileDirectory() / "bookmarks.json",
                                                       &StoreAlerts::shared());
    return *instance;
}

void Bookmarks::setItems(std::vector<Bookmark> items)
{
    ensureLoaded();
    m_items = std::move(items);
    m_itemsChanged.emit();
}

void Bookmarks::save()
{
    ensureLoaded();
    // This write holds every title changed so far.
    m_unsettledTitles = false;
    m_file.write([snapshot = m_items] { return json::encode(snapshot); });
}

void Bookmarks::commit(std::vector<Bookmark> items)
{
    ensureLoaded();
    m_items = std::move(items);
    // The write is handed over before any view hears of the change: a view that stalls or
    // fails on it can no longer cost the user the change itself.
    save();
    m_itemsChanged.emit();
}

bool Bookmarks::retitle(const Uuid& id, const std::string& title)
{
    ensureLoaded();
    Bookmark* node = findBookmark(m_items, id);
    if (!node)
        return false;
    if (node->title != title) {
        node->title = title;
        m_unsettledTitles = true;
    }
    return true;
}

void Bookmarks::settleTitles()
{
    if (!std::exchange(m_unsettledTitles, false))
        return;
    save();
    m_itemsChanged.emit();
}

void Bookmarks::flush()
{
    // What is typed is never lost on quit: a rename still waiting for its pause is written.
    settleTitles();
    m_file.drain();
    m_importsFile.drain();
}

std::optional<Bookmark> Bookmarks::bookmarkForURL(const std::string& url) const
{
    // Asked on every hover of the address pill: the links are looked at in place, not copied.
    for (const Bookmark* link : bookmarkLinks(m_items))
        if (link->url == url)
            return *link;
    return std::nullopt;
}

bool Bookmarks::isFolder(const std::optional<Uuid>& id) const
{
    if (!id)
        return false;
    const auto* node = findBookmark(m_items, *id);
    return node && node->isFolder();
}

bool Bookmarks::add(const std::string& url, const std::string& title, std::optional<Uuid> folder)
{
    ensureLoaded();
    auto link = Bookmark::link(url, title.empty() ? url : title);
    if (!folder) {
        auto items = m_items;
        items.push_back(std::move(link));
        commit(std::move(items));
        return true;
    }
    // A link given children would hide them from every list of links, so only folders
    // take new nodes.
    if (!isFolder(folder))
        return false;
    return updateNode(*folder, [&](Bookmark& node) { appendChild(node, std::move(link)); });
}

bool Bookmarks::addFolder(const std::string& name, std::optional<Uuid> parent)
{
    ensureLoaded();
    auto folder = Bookmark::folder(name);
    if (!parent) {
        auto items = m_items;
        items.push_back(std::move(folder));
        commit(std::move(items));
        return true;
    }
    if (!isFolder(parent))
        return false;
    return updateNode(*parent, [&](Bookmark& node) { appendChild(node, std::move(folder)); });
}

bool Bookmarks::updateNode(const Uuid& id, const std::function<void(Bookmark&)>& change)
{
    ensureLoaded();
    auto items = m_items;
    auto* node = findBookmark(items, id);
    if (!node)
        return false;
    change(*node);
    commit(std::move(items));
    return true;
}

void Bookmarks::remove(const Uuid& id)
{
    ensureLoaded();
    commit(without(m_items, id));
}

bool Bookmarks::move(const Uuid& id, std::optional<Uuid> target)
{
    ensureLoaded();
    // Everything is checked before the node leaves its place, so a refused move loses
    // nothing: a target inside the moved folder would vanish with it.
    const auto* found = findBookmark(m_items, id);
    if (!found)
        return false;
    Bookmark node = *found;
    if (target) {
        if (*target == id || !isFolder(target))
            return false;
        if (node.children && findBookmark(*node.children, *target))
            return false;
    }
    auto items = without(m_items, id);
    if (!target) {
        items.push_back(std::move(node));
    } else {
        auto* folder = findBookmark(items, *target);
        if (!folder)
            return false;
        appendChild(*folder, std::move(node));
    }
    commit(std::move(items));
    return true;
}

void Bookmarks::mergeImported(const std::vector<ImportedLink>& links, const std::string& name)
{
    ensureLoaded();
    std::vector<Bookmark> items;
    items.reserve(m_items.size() + 1);
    for (const auto& node : m_items) {
        bool madeByImport = m_importedFolders.contains(node.id);
        if (node.isFolder() && node.title == name && madeByImport)
            continue;
        items.push_back(node);
    }
    auto folder = Bookmark::folder(name);
    folder.children->reserve(links.size());
    for (const auto& [url, title] : links)
        folder.children->push_back(Bookmark::link(url, title));

    // Forget the ids of import folders that are gone from the tree, then remember this one.
    std::set<Uuid> stillThere;
    for (const auto& id : m_importedFolders) {
        if (findBookmark(items, id))
            stillThere.insert(id);
    }
    stillThere.insert(folder.id);
    m_importedFolders = std::move(stillThere);

    items.push_back(std::move(folder));
    // One assignment and one write: the file never holds the tree without the folder.
    commit(std::move(items));
    saveImportedFolders();
}

void Bookmarks::saveImportedFolders()
{
    std::vector<Uuid> ids(m_importedFolders.begin(), m_importedFolders.end());
    m_importsFile.write([ids = std::move(ids)] { return json::encode(ids); });
}

} // namespace vimek
