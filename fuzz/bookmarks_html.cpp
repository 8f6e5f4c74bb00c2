// The bookmark files every browser exchanges: what reads is written again and reads back
// as the same tree, within the folder depth the store keeps.

#include "FuzzSupport.h"

#include "library/BookmarksHTML.h"

namespace {

// The tree as text, without the ids that each read makes anew.
void shape(const vimek::Bookmark& node, std::string& out)
{
    std::vector<std::pair<const vimek::Bookmark*, std::size_t>> stack{{&node, 0}};
    out += node.title + (node.url ? "<" + *node.url + ">" : "[");
    while (!stack.empty()) {
        auto& [at, next] = stack.back();
        if (!at->children || next == at->children->size()) {
            if (!at->url)
                out += "]";
            stack.pop_back();
            continue;
        }
        const vimek::Bookmark& child = (*at->children)[next++];
        out += child.title + (child.url ? "<" + *child.url + ">" : "[");
        if (!child.url)
            stack.push_back({&child, 0});
    }
}

std::size_t depth(const vimek::Bookmark& node)
{
    std::size_t deepest = 0;
    std::vector<std::pair<const vimek::Bookmark*, std::size_t>> stack{{&node, 1}};
    while (!stack.empty()) {
        auto [at, level] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, level);
        if (at->children)
            for (const auto& child : *at->children)
                if (child.isFolder())
                    stack.push_back({&child, level + 1});
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto parsed = vimek::parseBookmarksHTML(vimek::fuzz::text(data, size), "Imported");
    // The file's own top folder and the one around it.
    if (depth(parsed.node) > vimek::kMaxBookmarkFolderDepth + 1)
        vimek::fuzz::fail("the tree is deeper than the store keeps");
    std::vector<vimek::Bookmark> items{parsed.node};
    std::string written = vimek::exportBookmarksHTML(items);
    auto again = vimek::parseBookmarksHTML(written, "Imported");
    if (again.links != parsed.links)
        vimek::fuzz::fail("the written file holds a different number of links", written);
    std::string before;
    std::string after;
    shape(parsed.node, before);
    shape(again.node, after);
    if (vimek::fuzz::isValidUTF8(vimek::fuzz::text(data, size)) && before != after && parsed.links > 0)
    {
        std::size_t at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at])
            ++at;
        std::size_t from = at > 40 ? at - 40 : 0;
        vimek::fuzz::fail("the tree changed in a round trip",
            "…" + before.substr(from, 100) + "… became …" + after.substr(from, 100) + "…");
    }
    return 0;
}
