#include "app/MainMenu.h"

#include <algorithm>

namespace vimek {

std::string MenuItem::detailedAction() const
{
    std::string name = "app." + action;
    if (target)
        name += "(" + std::to_string(*target) + ")";
    return name;
}

namespace {

std::vector<MenuItem> numbered(const std::string& title, const std::string& action, const std::string& modifier, int first)
{
    std::vector<MenuItem> items;
    for (int n = 1; n <= 9; ++n)
        items.push_back({title + " " + std::to_string(n), action, n - 1 + first, {modifier + std::to_string(n)}});
    return items;
}

std::vector<MenuDefinition> build()
{
    std::vector<MenuDefinition> menus;
    menus.push_back({"Vimek",
        {
            {{"Make Vimek the Default Browser…", "make-default-browser", {}, {}}},
            {{"Quit Vimek", "quit", {}, {"<Control>q"}}},
        }});
    menus.push_back({"File",
        {
            {
                {"New Tab", "new-tab", {}, {"<Control>t"}},
                {"New Window", "new-window", {}, {"<Control>n"}},
                {"New Private Window", "new-private-window", {}, {"<Control><Shift>n"}},
                {"Open Location…", "open-location", {}, {"<Control>l"}},
            },
            {
                {"Reopen Closed Tab", "reopen-closed-tab", {}, {"<Control><Shift>t"}},
                {"Close Tab", "close-tab", {}, {"<Control>w"}},
                {"Close Window", "close-window", {}, {"<Control><Shift>w"}},
            },
        }});
    menus.push_back({"View",
        {
            {{"Command Center", "command-center", {}, {"<Control>k"}}},
            {
                {"Reload", "reload", {}, {"<Control>r"}},
                {"Stop", "stop", {}, {"<Control>period"}},
            },
        }});
    menus.push_back({"History",
        {
            {
                {"Back", "back", {}, {"<Control>bracketleft"}},
                {"Forward", "forward", {}, {"<Control>bracketright"}},
            },
            {{"Search History", "search-history", {}, {"<Control>y"}}},
        }});
    // Next and previous space would be Control+Alt+arrow, which the desktop keeps for
    // switching workspaces; Page Up and Page Down take their place.
    menus.push_back({"Tabs",
        {
            {
                {"Pin Tab", "pin-tab", {}, {"<Control><Alt>p"}},
                {"Add to Favorites", "toggle-favorite", {}, {}},
            },
            {
                {"Next Tab", "step-tab", 1, {"<Control>Tab", "<Control><Shift>bracketright"}},
                {"Previous Tab", "step-tab", -1, {"<Control><Shift>Tab", "<Control><Shift>ISO_Left_Tab", "<Control><Shift>bracketleft"}},
            },
            numbered("Tab", "select-tab", "<Control>", 0),
            {
                {"Next Space", "step-space", 1, {"<Control><Alt>Page_Down"}},
                {"Previous Space", "step-space", -1, {"<Control><Alt>Page_Up"}},
            },
            numbered("Space", "select-space", "<Alt>", 1),
            {
                {"New Space", "new-space", {}, {}},
                {"Sleep Background Tabs", "sleep-background-tabs", {}, {}},
            },
        }});
    return menus;
}

} // namespace

const std::vector<MenuDefinition>& mainMenu()
{
    static const std::vector<MenuDefinition> menus = build();
    return menus;
}

std::vector<std::string> menuActionNames()
{
    std::vector<std::string> names;
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section)
                if (std::find(names.begin(), names.end(), item.action) == names.end())
                    names.push_back(item.action);
    return names;
}

} // namespace vimek
