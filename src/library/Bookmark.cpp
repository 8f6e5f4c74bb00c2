/*
 * Builds, stores, searches and hashes the nodes of a bookmark tree. The walks are recursive and
 * visit a node before its children, so results follow list order. Whether a node counts as a link
 * depends on its url alone, and the walks differ in whether they look below a link that also
 * carries children.
 */
#include "library/Bookmark.h"

#include "platform/RecordHash.h"

namespace vimek {

Bookmark Bookmark::link(std::string url, std::string title)
{
    return Bookmark{Uuid::random(), std::move(title), std::move(url), std::nullopt};
}

// The list is present but empty, so callers can append to it without creating it first.
Bookmark Bookmark::folder(std::string title)
{
    return Bookmark{Uuid::random(), std::move(title), std::nullopt, std::vector<Bookmark>{}};
}

void toJson(json::Json& j, const Bookmark& bookmark)
{
    json::put(j, "id", bookmark.id);
    json::put(j, "title", bookmark.title);
    json::put(j, "url", bookmark.url);
    json::put(j, "children", bookmark.children);
}

// A node with neither url nor children counts as a folder without a list, so the walks below test
// children before following it.
void fromJson(const json::Json& j, Bookmark& bookmark)
{
    json::require(j, "id", bookmark.id);
    json::require(j, "title", bookmark.title);
    json::optional(j, "url", bookmark.url);
    json::optional(j, "children", bookmark.children);
}

namespace {

// The pointers lead into the caller's tree and hold only until it is changed or destroyed. A
// link's own children are not visited. For a folder holding a and b, followed by a link c, the
// result is a, b, c.
void gatherLinks(const std::vector<Bookmark>& nodes, std::vector<const Bookmark*>& into)
{
    for (const auto& node : nodes) {
        if (node.isFolder()) {
            if (node.children)
                gatherLinks(*node.children, into);
        } else {
            into.push_back(&node);
        }
    }
}

} // namespace

std::vector<const Bookmark*> bookmarkLinks(const std::vector<Bookmark>& nodes)
{
    std::vector<const Bookmark*> links;
    gatherLinks(nodes, links);
    return links;
}

void collectBookmarkLinks(const std::vector<Bookmark>& nodes, std::vector<Bookmark>& into)
{
    for (const Bookmark* link : bookmarkLinks(nodes))
        into.push_back(*link);
}

void collectBookmarkFolders(const std::vector<Bookmark>& nodes, std::vector<Bookmark>& into)
{
    for (const auto& node : nodes) {
        if (!node.isFolder())
            continue;
        // The copy includes the whole subtree: with B inside A, the result is A (still holding B)
        // and then B again by itself.
        into.push_back(node);
        if (node.children)
            collectBookmarkFolders(*node.children, into);
    }
}

Bookmark* findBookmark(std::vector<Bookmark>& nodes, const Uuid& id)
{
    for (auto& node : nodes) {
        if (node.id == id)
            return &node;
        // Children are searched whatever the node's kind, so a node below a link is found here
        // though bookmarkLinks leaves it out.
        if (node.children) {
            if (auto* found = findBookmark(*node.children, id))
                return found;
        }
    }
    return nullptr;
}

const Bookmark* findBookmark(const std::vector<Bookmark>& nodes, const Uuid& id)
{
    // Casting const away is sound because the other overload only reads the tree, and the result
    // becomes const again on return.
    return findBookmark(const_cast<std::vector<Bookmark>&>(nodes), id);
}

} // namespace vimek

std::size_t std::hash<vimek::Bookmark>::operator()(const vimek::Bookmark& bookmark) const noexcept
{
    // Only fields that == compares may be added, or equal bookmarks could hash differently.
    vimek::RecordHasher h;
    h.add(bookmark.id);
    h.add(bookmark.title);
    h.add(bookmark.url);
    h.add(bookmark.children);
    return h.seed;
}
