/*
 * Sorts the window's tabs into one space's pinned, folder and loose lists in a single pass, which
 * keeps each list in window order. The pointers in the result are borrowed from the browser, which
 * owns the tabs.
 */
#include "sidebar/SpaceLists.h"

#include "model/Browser.h"

#include <algorithm>

namespace vimek {

SpaceLists spaceLists(const Browser& browser, const Uuid& spaceID, const std::function<void(const Tab&)>& eachTab)
{
    SpaceLists lists;
    const auto& spaces = browser.spaces();
    auto space = std::find_if(spaces.begin(), spaces.end(), [&](const Space& s) { return s.id == spaceID; });
    if (space == spaces.end()) {
        // An unknown space gives empty lists, but the callback still sees every tab, as its
        // callers are promised.
        if (eachTab)
            for (const auto& owned : browser.tabs())
                eachTab(*owned);
        return lists;
    }
    // Folders are entered before any tab is sorted, so empty ones are listed too, in the space's
    // own order.
    if (space->folders)
        for (const TabFolder& f : *space->folders)
            lists.folders.push_back({f.id, {}});
    for (const auto& owned : browser.tabs()) {
        Tab* t = owned.get();
        if (eachTab)
            eachTab(*t);
        const TabRecord& r = t->record();
        if (r.space != spaceID || r.isFavorite())
            continue;
        // Pinned is tested before the folder, so a pinned tab that also names a folder is listed
        // once, as pinned.
        if (r.pinned) {
            lists.pinned.push_back(t);
            continue;
        }
        // A tab whose folder isn't among this space's folders falls through to the loose list
        // instead of vanishing.
        auto folder = r.folder ? std::find_if(lists.folders.begin(), lists.folders.end(),
                                     [&](const auto& f) { return f.first == *r.folder; })
                               : lists.folders.end();
        if (folder != lists.folders.end())
            folder->second.push_back(t);
        else
            lists.loose.push_back(t);
    }
    return lists;
}

} // namespace vimek
