/*
 * Carries out two window commands on the active tab: toggling its bookmark and keeping it for
 * later. Both look for an existing entry by the page's address and report the outcome in a toast,
 * though bookmarking without a page does nothing at all.
 */
#include "app/BookmarkCommands.h"

#include "library/Bookmarks.h"
#include "library/ReadingList.h"
#include "model/Browser.h"

namespace vimek {

void bookmarkPage(Browser& window, Bookmarks& bookmarks)
{
    Tab* tab = window.activeTab();
    if (!tab || tab->record().url.empty())
        return;
    const std::string& url = tab->record().url;
    if (auto existing = bookmarks.bookmarkForURL(url)) {
        bookmarks.remove(existing->id);
        window.showToast("Bookmark removed");
    } else {
        std::string title = tab->displayTitle();
        bookmarks.add(url, title);
        window.showToast("Bookmarked “" + title + "”");
    }
    // The star of the address pill follows the bookmark.
    window.signalChanged().emit();
}

void saveToReadingList(Browser& window, ReadingList& list)
{
    Tab* tab = window.activeTab();
    // Private windows get the same refusal as pages without a web address. The prefix covers
    // "https" as well.
    if (window.isPrivate() || !tab || !tab->record().url.starts_with("http")) {
        window.showToast("Open a web page to save it for later");
        return;
    }
    const std::string& url = tab->record().url;
    if (list.contains(url)) {
        window.showToast("Already in your Reading List");
        return;
    }
    list.add(url, tab->displayTitle());
    // The unread count is read after the add.
    window.showToast("Saved to Reading List (" + std::to_string(list.unread()) + " unread)");
}

} // namespace vimek
