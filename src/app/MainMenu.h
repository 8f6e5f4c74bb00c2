#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vimek {

// One item of the main menu: its title, the application action it fires (with an integer
// target for the numbered items) and the keys that fire it too. Keys are written the way
// GTK parses them ("<Control><Shift>t"). The Mac's Command key is Control here and its
// Option key is Alt; its Control key, used for the numbered spaces, becomes Alt.
struct MenuItem {
    std::string title;
    std::string action; // without the "app." prefix
    std::optional<int> target;
    // The first key is the one the menu shows; the others are the keys the desktop's own
    // browsers use for the same command (F5 beside Ctrl+R).
    std::vector<std::string> keys;
    // Keys shown beside the title without being bound: the editing items name the keys
    // that text fields and pages handle themselves.
    std::string shownKeys;
    // Keys that act only when the focused control and the page leave them unused: a page
    // may take F5 or Escape for itself, and Escape closes the palette or a popover first.
    std::vector<std::string> unusedKeys;

    // "app.NAME" or "app.NAME(TARGET)", as menus and set_accels_for_action name it.
    std::string detailedAction() const;
};

// One top-level menu: items in sections, drawn with separators between them.
struct MenuDefinition {
    std::string title;
    std::vector<std::vector<MenuItem>> sections;
};

// The main menu, in order: "Vimek", "File", "Edit", "View", "History", "Bookmarks", "Tabs",
// "Develop", "Window", "Help".
// Only commands the browser can carry out are listed. The Edit menu's undo, copy, paste
// and select-all act on the focused text field or page, but their keys stay with those
// widgets, so the desktop's own meaning of them keeps working there.
const std::vector<MenuDefinition>& mainMenu();

// Commands that only keys reach: the desktop's browsers have them and the menu does not
// list them (reloading past the caches, moving the tab).
const std::vector<MenuItem>& commandsWithoutItems();

// The mouse's back and forward buttons, by their X button numbers.
struct MouseButtonCommand {
    unsigned button;
    std::string action;
};
const std::vector<MouseButtonCommand>& mouseButtonCommands();

// Every action name the menu and the key-only commands use, each once, in menu order.
std::vector<std::string> menuActionNames();

} // namespace vimek
