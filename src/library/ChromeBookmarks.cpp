#include "library/ChromeBookmarks.h"

#include <nlohmann/json.hpp>

namespace vimek {

namespace {

// Folders deeper than this are not followed: a damaged or hostile file must not use up
// the stack.
constexpr int depthLimit = 200;

void chromeBookmarkLinks(const nlohmann::json& node, std::vector<ImportedBookmark>& into, int depth = 0)
{
    auto url = node.find("url");
    if (url != node.end() && url->is_string() && url->get_ref<const std::string&>().starts_with("http")) {
        auto name = node.find("name");
        const auto& address = url->get_ref<const std::string&>();
        into.emplace_back(address, name != node.end() && name->is_string() ? name->get<std::string>() : address);
    }
    auto children = node.find("children");
    if (children == node.end() || !children->is_array() || depth >= depthLimit)
        return;
    for (const auto& child : *children)
        if (child.is_object())
            chromeBookmarkLinks(child, into, depth + 1);
}

} // namespace

Result<std::vector<ImportedBookmark>> parseChromeBookmarks(std::string_view bytes)
{
    auto top = nlohmann::json::parse(bytes, nullptr, false);
    if (top.is_discarded())
        return fail("The bookmarks file isn't valid JSON.");
    std::vector<ImportedBookmark> links;
    if (!top.is_object())
        return links;
    auto roots = top.find("roots");
    if (roots == top.end() || !roots->is_object())
        return links;
    auto bar = roots->find("bookmark_bar");
    if (bar == roots->end() || !bar->is_object())
        return links;
    chromeBookmarkLinks(*bar, links);
    return links;
}

} // namespace vimek
