#include "library/ChromeBookmarks.h"

#include "platform/JsonCodec.h"
#include "platform/JsonParse.h"

#include <algorithm>
#include <iterator>

namespace vimek {

namespace {

// Folders deeper than this are not followed: a damaged or hostile file must not use up
// the stack. The parser already refuses a file nested deeper than json::kMaxDepth, with
// two levels to each folder, so every folder of a file that parses is within it.
constexpr int depthLimit = json::kMaxDepth / 2 + 1;

void chromeBookmarkLinks(const nlohmann::json& node, BookmarksRead& into, int depth = 0)
{
    auto url = node.find("url");
    if (url != node.end() && url->is_string()) {
        const auto& address = url->get_ref<const std::string&>();
        if (address.starts_with("http")) {
            auto name = node.find("name");
            into.links.emplace_back(address, name != node.end() && name->is_string() ? name->get<std::string>() : address);
        } else {
            ++into.notWebAddresses;
        }
    }
    auto children = node.find("children");
    if (children == node.end() || !children->is_array() || depth >= depthLimit)
        return;
    for (const auto& child : *children)
        if (child.is_object())
            chromeBookmarkLinks(child, into, depth + 1);
}

} // namespace

Result<BookmarksRead> parseChromeBookmarks(std::string_view bytes)
{
    auto top = json::parse(bytes);
    if (top.is_discarded()) {
        if (json::nestingDepth(bytes) > json::kMaxDepth)
            return fail("The bookmarks file nests its folders too deeply to be read.");
        return fail("The bookmarks file isn't valid JSON.");
    }
    BookmarksRead links;
    if (!top.is_object())
        return links;
    auto roots = top.find("roots");
    if (roots == top.end() || !roots->is_object())
        return links;
    // The bar first, then "Other bookmarks" and the phone's, then any root a later version
    // adds: a bookmark in any of them is the user's.
    static const char* const known[] = {"bookmark_bar", "other", "synced"};
    for (const char* name : known)
        if (auto root = roots->find(name); root != roots->end() && root->is_object())
            chromeBookmarkLinks(*root, links);
    for (const auto& [name, root] : roots->items())
        if (root.is_object() && std::find(std::begin(known), std::end(known), name) == std::end(known))
            chromeBookmarkLinks(root, links);
    return links;
}

} // namespace vimek
