#pragma once

#include "library/Bookmark.h"

#include <string>
#include <vector>

namespace vimek {

class Browser;
enum class NewTab;

// One entry of a bookmark folder's menu: a link opens, a folder opens its own menu.
struct FolderMenuEntry {
    const Bookmark* node = nullptr;
    bool folder = false;
};

// What a folder's menu lists: its contents in stored order, then "Open All in Tabs" when
// at least one of them is a link.
struct FolderMenuModel {
    std::vector<FolderMenuEntry> entries;
    bool openAll = false;
};
FolderMenuModel folderMenu(const std::vector<Bookmark>& items);

// A folder's contents; a folder stored without them holds nothing.
const std::vector<Bookmark>& folderItems(const Bookmark& folder);

// Opens a bookmark's address in the current tab or a new one. Folders and links that
// would run script open nothing; gives whether something opened.
bool openBookmark(Browser& window, const Bookmark& bookmark, NewTab newTab);

// "Open All in Tabs": each direct link of the folder whose address parses becomes a
// background tab after the current one (sub-folders are not entered), and the current tab
// stays on screen. Gives the number of tabs opened.
size_t openAllInTabs(Browser& window, const std::vector<Bookmark>& items);

// The bar's own texts.
std::string bookmarksBarHint();
std::string manageBookmarksHelp();

} // namespace vimek
