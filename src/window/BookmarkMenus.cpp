#include "window/BookmarkMenus.h"

#include "model/Browser.h"
#include "sidebar/SidebarTexts.h"
#include "window/StartLists.h"

#include <glib.h>

namespace vimek {

namespace {

// The address as the engine would load it, or none when the text is no absolute address.
std::optional<std::string> parsedAddress(const std::string& url)
{
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED, nullptr);
    if (!uri)
        return std::nullopt;
    char* text = g_uri_to_string(uri);
    std::string address = text;
    g_free(text);
    g_uri_unref(uri);
    return address;
}

} // namespace

FolderMenuModel folderMenu(const std::vector<Bookmark>& items)
{
    FolderMenuModel menu;
    for (const auto& item : items) {
        menu.entries.push_back({&item, item.isFolder()});
        if (!item.isFolder())
            menu.openAll = true;
    }
    return menu;
}

const std::vector<Bookmark>& folderItems(const Bookmark& folder)
{
    static const std::vector<Bookmark> none;
    return folder.children ? *folder.children : none;
}

bool openBookmark(Browser& window, const Bookmark& bookmark, NewTab newTab)
{
    auto url = openableBookmarkURL(bookmark);
    if (!url)
        return false;
    window.openURL(*url, newTab);
    return true;
}

size_t openAllInTabs(Browser& window, const std::vector<Bookmark>& items)
{
    size_t opened = 0;
    for (const auto& item : items) {
        auto url = openableBookmarkURL(item);
        auto address = url ? parsedAddress(*url) : std::nullopt;
        if (!address)
            continue;
        // Each goes right after the current tab (or at the end, by newTabPosition), and
        // the current tab stays the one on screen.
        Tab& placed = window.openTab(window.makeTab(window.freshRecord(*address)), window.activeTab());
        placed.load();
        ++opened;
        // The window's save is debounced: a folder of links still saves once.
        window.changed();
    }
    return opened;
}

std::string bookmarksBarHint() { return "Bookmarks you add with " + shortcutLabel("⌘D") + " appear here"; }

std::string manageBookmarksHelp() { return "Manage bookmarks (" + shortcutLabel("⌥⌘B") + ")"; }

} // namespace vimek
