#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// A command of the main menu as the shortcut list sees it: its title and the key the menu
// shows, as GTK writes it ("<Control>t"); no key means the command has no shortcut.
struct ShortcutCommand {
    std::string title;
    std::string accelerator;
};

// A top-level menu with its commands in menu order.
struct ShortcutMenu {
    std::string title;
    std::vector<ShortcutCommand> commands;
};

struct ShortcutItem {
    std::string title;
    std::string keys;
    friend bool operator==(const ShortcutItem&, const ShortcutItem&) = default;
};

struct ShortcutGroup {
    std::string title;
    std::vector<ShortcutItem> items;
    friend bool operator==(const ShortcutGroup&, const ShortcutGroup&) = default;
};

// The list of every shortcut, built from the menu itself so it always matches it: one
// group per menu that has a command with a key, the numbered families ("Tab 1" to "Tab 9")
// folded into one row ("Tab 1–9"), "…" taken off titles, and last the mouse's gestures,
// whose Glance click follows the "glanceModifier" setting ("shift" or else Alt).
std::vector<ShortcutGroup> shortcutGroups(const std::vector<ShortcutMenu>& menu, std::string_view glanceModifier);

// The groups and items a search leaves: an item matches when its title or keys contain the
// query, case ignored; a group's own title is not searched; an empty query keeps all.
std::vector<ShortcutGroup> matchingShortcuts(const std::vector<ShortcutGroup>& groups, std::string_view query);

// What the list says when the search leaves nothing.
std::string noShortcutMatches(std::string_view query);

} // namespace vimek
