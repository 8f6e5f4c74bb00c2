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
    std::vector<std::string> keys;

    // "app.NAME" or "app.NAME(TARGET)", as menus and set_accels_for_action name it.
    std::string detailedAction() const;
};

// One top-level menu: items in sections, drawn with separators between them.
struct MenuDefinition {
    std::string title;
    std::vector<std::vector<MenuItem>> sections;
};

// The main menu, in order: "Vimek", "File", "View", "History", "Tabs". Only commands the
// browser can carry out are listed. Copy, paste, undo and select-all stay with the text
// fields and pages themselves, so the desktop's own keys keep working there.
const std::vector<MenuDefinition>& mainMenu();

// Every action name the menu uses, each once, in menu order.
std::vector<std::string> menuActionNames();

} // namespace vimek
