#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vimek {

// An item the engine put into a page's context menu, by what it does. Only the items the
// browser changes or looks for are told apart.
// OpenOtherInNewWindow is a frame, a video or a sound opened in a new window.
enum class EngineMenuItem { OpenLink, OpenLinkInNewWindow, OpenImageInNewWindow, OpenOtherInNewWindow, Copy, Separator, Other };

// The browser's own items.
enum class PageMenuAction { PeekLink, SplitLink, OpenInNewTab, HideSomething, AskAboutPage, AskAboutSelection };

// One entry of the menu to show, in order.
struct PageMenuEntry {
    enum class Kind {
        Engine,    // the engine's item `engineIndex`, with `title` instead of its own when set
        Separator,
        Action,    // the browser's item `title` running `action` (with `prompt`, `link`)
        Submenu,   // `title` opening `children`
    };
    Kind kind = Kind::Separator;
    size_t engineIndex = 0;
    std::string title;
    PageMenuAction action = PageMenuAction::HideSomething;
    // For AskAboutSelection: the preset question; none lets the user write one.
    std::optional<std::string> prompt;
    // For the link items: the link they act on.
    std::optional<std::string> link;
    // A symbol drawn beside the title; empty for none.
    std::string icon;
    std::vector<PageMenuEntry> children;
};

// Which of the browser's features behind the menu's items are built. An item whose
// feature is missing is left out rather than shown doing nothing.
struct PageMenuFeatures {
    // The engine's "open in new window" items, opening a tab instead.
    bool openInNewTab = false;
    bool peek = false;
    bool split = false;
    // Picking an element of the page to keep hidden on its site.
    bool hideElements = false;
};

// What the menu is built from.
struct PageMenuFacts {
    PageMenuFeatures features;
    std::vector<EngineMenuItem> engineItems;
    // The link under the pointer; none on plain text.
    std::optional<std::string> link;
    // The address of the image under the pointer; none elsewhere.
    std::optional<std::string> image;
    // Whether the page could open the link or the image itself: when it could not, no item
    // opens it anywhere (the engine's own included), as such an item would do nothing.
    bool linkOpens = true;
    bool imageOpens = true;
    // Whether the engine's own "Open Link" can follow the link in this page: it does what a
    // click on the link does, and shows nothing at all for a page the engine refuses.
    bool linkFollows = true;
    // An ordinary window with the assistant set up.
    bool assistant = false;
    // The user's language, named in itself, for the translation preset.
    std::string languageName = "English";
};

// The page context menu: the engine's items with "new window" said as "new tab" (the
// browser's own item opening the link or image in a tab when its address is known), the peek
// and split items for a link first, hiding an element last, and the assistant's entry at
// the top (a submenu of questions when text is selected); each only when its feature is
// built. Separators never lead, trail or come two in a row.
std::vector<PageMenuEntry> buildPageContextMenu(const PageMenuFacts& facts);

} // namespace vimek
