/*
 * Flattens the main menu for the shortcut list: a menu's sections are joined in order, and a
 * command shows its first key, or `shownKeys` when it has none.
 */
#include "app/ShortcutMenus.h"

#include "app/MainMenu.h"

namespace vimek {

std::vector<ShortcutMenu> shortcutMenus()
{
    std::vector<ShortcutMenu> menus;
    for (const auto& definition : mainMenu()) {
        ShortcutMenu menu {definition.title, {}};
        for (const auto& section : definition.sections)
            for (const auto& item : section)
                menu.commands.push_back({item.title, item.keys.empty() ? item.shownKeys : item.keys.front()});
        menus.push_back(std::move(menu));
    }
    return menus;
}

} // namespace vimek
