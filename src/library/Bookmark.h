#pragma once

#include "platform/JsonCodec.h"
#include "platform/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

// One node of the bookmark tree: a link when it has a `url`, a folder otherwise. Folders
// made by the store always carry a `children` list; links never do.
struct Bookmark {
    Uuid id;
    std::string title;
    std::optional<std::string> url;
    std::optional<std::vector<Bookmark>> children;

    bool isFolder() const { return !url.has_value(); }

    static Bookmark link(std::string url, std::string title);
    static Bookmark folder(std::string title);

    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

void toJson(json::Json& j, const Bookmark& bookmark);
void fromJson(const json::Json& j, Bookmark& bookmark);

// Appends every link under `nodes`, depth first, in list order.
void collectBookmarkLinks(const std::vector<Bookmark>& nodes, std::vector<Bookmark>& into);
// The same links in place, for readers that look at every link on each keystroke.
std::vector<const Bookmark*> bookmarkLinks(const std::vector<Bookmark>& nodes);
// Appends every folder under `nodes`, depth first, each before its contents.
void collectBookmarkFolders(const std::vector<Bookmark>& nodes, std::vector<Bookmark>& into);

// The first node with `id` anywhere under `nodes`, depth first.
const Bookmark* findBookmark(const std::vector<Bookmark>& nodes, const Uuid& id);
Bookmark* findBookmark(std::vector<Bookmark>& nodes, const Uuid& id);

} // namespace vimek

// Over all four fields, the children included, in step with ==.
template <>
struct std::hash<vimek::Bookmark> {
    std::size_t operator()(const vimek::Bookmark& bookmark) const noexcept;
};
