#pragma once

namespace vimek {

class Bookmarks;
class Browser;
class ReadingList;

// "Bookmark This Page": bookmarks the current page, or takes its bookmark away when it has
// one; a toast says which.
void bookmarkPage(Browser& window, Bookmarks& bookmarks);

// "Add to Reading List": keeps the current web page for later reading, once.
void saveToReadingList(Browser& window, ReadingList& list);

} // namespace vimek
