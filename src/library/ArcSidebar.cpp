/*
 * Turns the JSON text of a browser sidebar into spaces of pinned and unpinned links. The items
 * form a flat array whose entries name their children by id, so parseArcSidebar first indexes them
 * by id and containerLinks then walks the tree through that index. Each space names its root
 * containers, which valueAfter picks out of a mixed list. The index holds pointers into the parsed
 * document, so it is usable only while that document lives. Type checks go through member, which
 * lets a damaged part be skipped while the rest is still read.
 */
#include "library/ArcSidebar.h"

#include "platform/JsonCodec.h"
#include "platform/JsonParse.h"

#include <map>
#include <set>

namespace vimek {

namespace {

using Json = nlohmann::json;
using Items = std::map<std::string, const Json*>;

// Null stands for a missing key, a value of another type and a parent that is no object alike, so
// callers need a single test.
const Json* member(const Json& object, const char* key, Json::value_t type)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it != object.end() && it->type() == type ? &*it : nullptr;
}

std::vector<std::string> childIDs(const Json& item)
{
    std::vector<std::string> ids;
    if (auto* children = member(item, "childrenIds", Json::value_t::array))
        for (const auto& id : *children)
            if (id.is_string())
                ids.push_back(id.get<std::string>());
    return ids;
}

void addTabLink(const Json& item, std::vector<ImportedBookmark>& links)
{
    auto* data = member(item, "data", Json::value_t::object);
    auto* tab = data ? member(*data, "tab", Json::value_t::object) : nullptr;
    auto* url = tab ? member(*tab, "savedURL", Json::value_t::string) : nullptr;
    // Items without a saved address, such as folders, add no link themselves, but the walk still
    // goes through their children. The prefix test admits both http and https and drops other
    // schemes.
    if (!url || !url->get_ref<const std::string&>().starts_with("http"))
        return;
    const auto& address = url->get_ref<const std::string&>();
    auto* title = member(item, "title", Json::value_t::string);
    auto* saved = member(*tab, "savedTitle", Json::value_t::string);
    // The item's own title wins, even when it is empty; then comes the tab's saved title, then the
    // address.
    links.emplace_back(address, title ? title->get<std::string>() : saved ? saved->get<std::string>() : address);
}

// The links below the container item `id`, depth first, each item once. The walk keeps
// its own stack, so a deep or circular tree in a damaged file ends without harm.
std::vector<ImportedBookmark> containerLinks(const std::optional<std::string>& id, const Items& items)
{
    std::vector<ImportedBookmark> links;
    auto container = id ? items.find(*id) : items.end();
    if (container == items.end())
        return links;
    std::set<std::string> visited;
    auto top = childIDs(*container->second);
    // Ids are pushed in reverse because the stack pops from the back: children A, B go in as B, A,
    // so A and all below it come out before B.
    std::vector<std::string> stack(top.rbegin(), top.rend());
    while (!stack.empty()) {
        auto current = std::move(stack.back());
        stack.pop_back();
        auto found = items.find(current);
        // The set belongs to this call, so an item reachable from both the pinned and the unpinned
        // container is listed in both.
        if (found == items.end() || !visited.insert(current).second)
            continue;
        addTabLink(*found->second, links);
        auto children = childIDs(*found->second);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return links;
}

// Keys and values share one flat array: in ["pinned", "X", "unpinned", "Y"], the key "pinned"
// gives "X". The first match decides, so a key followed by a non-string gives nothing.
std::optional<std::string> valueAfter(const Json* list, const char* key)
{
    if (!list)
        return std::nullopt;
    // Written as i + 1 < size because size - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < list->size(); ++i)
        if ((*list)[i].is_string() && (*list)[i].get_ref<const std::string&>() == key)
            return (*list)[i + 1].is_string() ? std::optional((*list)[i + 1].get<std::string>()) : std::nullopt;
    return std::nullopt;
}

} // namespace

Result<std::vector<SidebarSpace>> parseArcSidebar(std::string_view bytes)
{
    auto top = json::parse(bytes);
    if (top.is_discarded())
        return fail("The sidebar file isn't valid JSON.");
    auto* sidebar = member(top, "sidebar", Json::value_t::object);
    auto* containers = sidebar ? member(*sidebar, "containers", Json::value_t::array) : nullptr;
    if (!containers)
        return fail(arcShapeError);
    const Json* container = nullptr;
    // The first entry holding both arrays is used; that check also makes the constant [] lookups
    // below valid, as they need the key to exist.
    for (const auto& candidate : *containers)
        if (member(candidate, "spaces", Json::value_t::array) && member(candidate, "items", Json::value_t::array)) {
            container = &candidate;
            break;
        }
    if (!container)
        return fail(arcShapeError);

    Items items;
    // When two items share an id, the later one replaces the earlier.
    for (const auto& item : (*container)["items"])
        if (auto* id = member(item, "id", Json::value_t::string))
            items[id->get<std::string>()] = &item;

    std::vector<SidebarSpace> spaces;
    for (const auto& space : (*container)["spaces"]) {
        if (!space.is_object())
            continue;
        auto* title = member(space, "title", Json::value_t::string);
        auto* ids = member(space, "containerIDs", Json::value_t::array);
        spaces.push_back({title ? title->get<std::string>() : "Space", containerLinks(valueAfter(ids, "pinned"), items),
            containerLinks(valueAfter(ids, "unpinned"), items)});
    }
    std::vector<ImportedBookmark> favourites;
    if (auto* topApps = member(*container, "topAppsContainerIDs", Json::value_t::array))
        for (const auto& id : *topApps)
            if (id.is_string()) {
                auto links = containerLinks(id.get<std::string>(), items);
                favourites.insert(favourites.end(), links.begin(), links.end());
            }
    if (!favourites.empty()) {
        if (spaces.empty())
            spaces.push_back({"Arc", {}, {}});
        spaces.front().pinned.insert(spaces.front().pinned.begin(), favourites.begin(), favourites.end());
    }
    // Runs after the favourites have joined, so a first space without links of its own stays if it
    // received them.
    std::erase_if(spaces, [](const SidebarSpace& s) { return s.pinned.empty() && s.unpinned.empty(); });
    return spaces;
}

} // namespace vimek
