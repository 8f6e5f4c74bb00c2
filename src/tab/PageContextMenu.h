#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vimek {

// An item the engine put into a page's context menu, by what it does. Only the items the
// browser changes or looks for are told apart.
enum class EngineMenuItem { OpenLinkInNewWindow, OpenImageInNewWindow, Copy, Separator, Other };

// The browser's own items.
enum class PageMenuAction { PeekLink, SplitLink, HideSomething, AskAboutPage, AskAboutSelection };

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

// What the menu is built from.
struct PageMenuFacts {
    std::vector<EngineMenuItem> engineItems;
    // The link under the pointer; none on plain text.
    std::optional<std::string> link;
    // An ordinary window with the assistant set up.
    bool assistant = false;
    // The user's language, named in itself, for the translation preset.
    std::string languageName = "English";
};

// The page context menu: the engine's items with "new window" said as "new tab", the peek
// and split items for a link first, hiding an element last, and the assistant's entry at
// the top (a submenu of questions when text is selected).
std::vector<PageMenuEntry> buildPageContextMenu(const PageMenuFacts& facts);

// The user's language named in itself ("Deutsch" for German), from a locale name such as
// "de_DE.UTF-8"; "English" when the language is not known.
std::string languageNameForLocale(const std::string& locale);
// The same for the locale the program runs in.
std::string userLanguageName();

} // namespace vimek
