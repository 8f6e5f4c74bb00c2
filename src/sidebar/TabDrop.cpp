/*
 * Turns a drop on the sidebar into a change of the window model. A widget picks the TabDrop
 * factory for its target and passes it on with the dragged text; folder and space drops go
 * straight to their own functions. All three clear the drag mark first, then resolve the text to a
 * tab, so refused text ends the drag as well.
 */
#include "sidebar/TabDrop.h"

#include "model/Browser.h"

#include <algorithm>

namespace vimek {

TabDrop TabDrop::onRow(const Tab& row) { return {row.id(), row.record().pinned, std::nullopt}; }

TabDrop TabDrop::onTile(const Tab& tile)
{
    // Dropping before a favorite makes the tab a favorite; before an ordinary pinned tile, the
    // mark is left to the move rules.
    return {tile.id(), true, tile.record().isFavorite() ? std::optional<bool>(true) : std::nullopt};
}

TabDrop TabDrop::onFavoritesGrid() { return {std::nullopt, true, true}; }

TabDrop TabDrop::onPinnedBlock() { return {std::nullopt, true, std::nullopt}; }

TabDrop TabDrop::onClearArea() { return {std::nullopt, false, std::nullopt}; }

TabDrop TabDrop::onTodayDivider(const Browser& browser)
{
    // The divider sits above today's tabs, so the drop goes before the first of them, or at the
    // end when there are none.
    auto loose = browser.sidebarTabs();
    return {loose.empty() ? std::nullopt : std::optional<Uuid>(loose.front()->id()), false, std::nullopt};
}

TabDrop TabDrop::onChip(const Tab& chip) { return {chip.id(), false, std::nullopt}; }

std::optional<Uuid> dropTextAsTabID(const Browser& browser, std::string_view text)
{
    auto id = Uuid::parse(text);
    if (!id || !browser.tab(*id))
        return std::nullopt;
    return id;
}

bool performTabDrop(Browser& browser, const TabDrop& drop, std::string_view text)
{
    browser.setDraggingTab(std::nullopt);
    auto id = dropTextAsTabID(browser, text);
    if (!id)
        return false;
    // A tab dropped on itself stays where it is, as it is.
    if (drop.target && *drop.target == *id)
        return true;
    browser.placeDroppedTab(*id, drop.target, drop.pinned, drop.favorite);
    return true;
}

bool performFolderDrop(Browser& browser, const Uuid& folderID, std::string_view text)
{
    browser.setDraggingTab(std::nullopt);
    auto id = dropTextAsTabID(browser, text);
    if (!id)
        return false;
    // The lookup can be dereferenced because dropTextAsTabID has just found this tab.
    browser.moveTabToFolder(*browser.tab(*id), folderID);
    return true;
}

bool performSpaceDrop(Browser& browser, const Uuid& spaceID, std::string_view text)
{
    browser.setDraggingTab(std::nullopt);
    auto id = dropTextAsTabID(browser, text);
    if (!id)
        return false;
    const auto& spaces = browser.spaces();
    auto space = std::find_if(spaces.begin(), spaces.end(), [&](const Space& s) { return s.id == spaceID; });
    Tab* tab = browser.tab(*id);
    // A drop on the tab's own space, or on a space that is gone, counts as taken but moves nothing
    // and shows no toast.
    if (space == spaces.end() || tab->record().space == spaceID)
        return true;
    // The name is copied before the move, so the toast doesn't rely on the iterator staying valid
    // through it.
    std::string name = space->name;
    browser.moveTabToSpace(*tab, spaceID);
    browser.showToast("Moved to " + name);
    return true;
}

} // namespace vimek
