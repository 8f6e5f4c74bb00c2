#pragma once

#include "platform/Uuid.h"

#include <optional>
#include <string_view>

namespace vimek {

class Browser;
class Tab;

// What a tab dropped on one of the sidebar's targets becomes: placed before `target` (at
// the end without one), with `pinned` as given, and its favorite mark set, cleared or left
// to the move rules. Each drop target of the column and the strip has one factory here, so
// the widgets only say which target they are.
struct TabDrop {
    std::optional<Uuid> target;
    bool pinned = false;
    std::optional<bool> favorite;

    static TabDrop onRow(const Tab& row);
    static TabDrop onTile(const Tab& tile);
    static TabDrop onFavoritesGrid();
    static TabDrop onPinnedBlock();
    static TabDrop onClearArea();
    static TabDrop onTodayDivider(const Browser& browser);
    static TabDrop onChip(const Tab& chip);

    friend bool operator==(const TabDrop&, const TabDrop&) = default;
};

// The dragged text as the id of one of this window's tabs: the text must be a UUID in
// standard form and name a tab the window holds. Anything else (another window's tab, a
// link, random text) gives no value, and the widgets refuse the drop.
std::optional<Uuid> dropTextAsTabID(const Browser& browser, std::string_view text);

// The drops themselves. Each answers whether the drop was taken: false for text that names
// no tab of this window. Every drop ends the window's drag mark.
bool performTabDrop(Browser& browser, const TabDrop& drop, std::string_view text);
// Onto a folder row: the tab goes into the folder, unpinned; its place and space stay.
bool performFolderDrop(Browser& browser, const Uuid& folderID, std::string_view text);
// Onto a space button: the tab moves into that space with a toast; the active space stays.
bool performSpaceDrop(Browser& browser, const Uuid& spaceID, std::string_view text);

} // namespace vimek
