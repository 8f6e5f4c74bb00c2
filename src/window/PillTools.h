#pragma once

#include <string>

namespace vimek {

class Tab;

// The small tools at the right end of the address pill. Most show only while the pointer is
// over the pill, so the pill stays quiet at rest; a tool whose state matters (a pinned tab
// away from its page, a page in reading mode, a bookmarked page) stays.
struct PillToolFacts {
    bool hover = false;
    bool hasTab = false;
    bool awayFromHome = false;
    bool reading = false;
    bool bookmarked = false;
};

// Which of the browser's features behind the tools are built; a tool whose feature is
// missing is left out rather than shown doing nothing.
struct PillToolFeatures {
    bool bookmarks = false;
};

struct PillToolsShown {
    bool backToPinned = false;
    bool copyLink = false;
    bool readingMode = false;
    bool bookmark = false;
    friend bool operator==(const PillToolsShown&, const PillToolsShown&) = default;
};

PillToolsShown pillToolsShown(const PillToolFacts& facts, const PillToolFeatures& features = {});

// The facts of the current tab (none: no tools), apart from the hover and the bookmark.
PillToolFacts pillToolFacts(const Tab* tab, bool hover);

// "Back to the pinned page (example.com)".
std::string backToPinnedHelp(const Tab& tab);

inline constexpr const char* copyLinkHelp = "Copy link (Ctrl+Shift+C)";
inline constexpr const char* readingModeHelp = "Reading mode (Ctrl+Shift+R)";
inline constexpr const char* bookmarkHelp = "Bookmark (Ctrl+D)";
inline constexpr const char* removeBookmarkHelp = "Remove bookmark (Ctrl+D)";

} // namespace vimek
