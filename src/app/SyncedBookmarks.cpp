/*
 * Prepares bookmark trees for a sync: it reduces a tree to its web links, counts the addresses a
 * replacement would lose, and keeps numbered copies of the old tree's text beside the store. No
 * state is held between calls; the next copy number is worked out from the folder each time.
 */
#include "app/SyncedBookmarks.h"

#include "platform/Files.h"

#include <glib.h>

#include <algorithm>
#include <map>
#include <set>

namespace vimek {

namespace {

bool webAddress(const std::string& url)
{
    // With no colon the whole text is taken as the scheme, so "example.com" fails here.
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
    if (scheme != "http" && scheme != "https")
        return false;
    // Only an address that names a host is one; "http:alert(1)" is not.
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    bool hasHost = uri && g_uri_get_host(uri) && *g_uri_get_host(uri);
    if (uri)
        g_uri_unref(uri);
    return hasHost;
}

void keepWeb(std::vector<Bookmark>& nodes, std::size_t& leftOut)
{
    for (auto& node : nodes) {
        if (!node.isFolder())
            continue;
        // Gives a folder without a child list an empty one, which the recursion below
        // dereferences.
        if (!node.children)
            node.children.emplace();
        keepWeb(*node.children, leftOut);
    }
    // Folders are exempt, so one emptied by the recursion stays. The folder test must come first,
    // because only links are sure to have the address read after it.
    leftOut += std::erase_if(nodes, [](const Bookmark& node) { return !node.isFolder() && !webAddress(*node.url); });
}

std::set<std::string> addresses(const std::vector<Bookmark>& nodes)
{
    // A set, so an address bookmarked twice counts once: ours a, a, b against theirs b is one
    // missing, not two.
    std::set<std::string> out;
    for (const Bookmark* link : bookmarkLinks(nodes))
        out.insert(*link->url);
    return out;
}

constexpr const char* copyPrefix = "bookmarks.before-sync-";
constexpr const char* copySuffix = ".json";

// The numbered copies beside the store, by number.
std::map<unsigned long, std::filesystem::path> copiesIn(const std::filesystem::path& folder)
{
    std::map<unsigned long, std::filesystem::path> copies;
    std::error_code error;
    // A folder that can't be opened gives no copies rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(copyPrefix) || !name.ends_with(copySuffix))
            continue;
        std::string digits = name.substr(std::string(copyPrefix).size(),
            name.size() - std::string(copyPrefix).size() - std::string(copySuffix).size());
        // At most nine digits, so the number fits an unsigned long and std::stoul can't throw.
        if (digits.empty() || digits.size() > 9
            || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return g_ascii_isdigit(c); }))
            continue;
        copies[std::stoul(digits)] = entry.path();
    }
    return copies;
}

} // namespace

SyncedBookmarkTree webBookmarksOnly(std::vector<Bookmark> tree)
{
    SyncedBookmarkTree out;
    keepWeb(tree, out.leftOut);
    out.items = std::move(tree);
    return out;
}

std::size_t addressesMissingFrom(const std::vector<Bookmark>& ours, const std::vector<Bookmark>& theirs)
{
    auto there = addresses(theirs);
    std::size_t missing = 0;
    for (const auto& url : addresses(ours))
        missing += !there.contains(url);
    return missing;
}

Result<std::filesystem::path> keepBeforeSyncCopy(
    const std::filesystem::path& store, const std::string& text, std::size_t keep)
{
    auto folder = store.parent_path();
    auto copies = copiesIn(folder);
    // The map is sorted by number, so the last key is the newest: copies 3 and 7 give 8, and gaps
    // aren't refilled.
    unsigned long next = copies.empty() ? 1 : copies.rbegin()->first + 1;
    auto path = folder / (copyPrefix + std::to_string(next) + copySuffix);
    // Written before any old copy is removed, so a failed write costs none of them.
    if (auto written = files::writeAtomically(path, text); !written)
        return std::unexpected(written.error());
    copies[next] = path;
    // The oldest go once there are more than `keep`; the new one is never among them.
    while (copies.size() > std::max<std::size_t>(keep, 1)) {
        // A failed removal is ignored, but the entry still leaves the map, so the loop ends.
        std::error_code error;
        std::filesystem::remove(copies.begin()->second, error);
        copies.erase(copies.begin());
    }
    return path;
}

} // namespace vimek
