#pragma once

#include "platform/Uuid.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// What one item of a tab's context menu does. The menu widget turns the list into a menu
// and hands the chosen command back to runTabMenuCommand.
enum class TabMenuCommand {
    BackToPinnedPage,
    PinThisPageInstead,
    ToggleFavorite,
    TogglePin,
    Rename,
    Duplicate,
    CopyLink,
    ToggleMute,
    EndSplit,
    OpenInSplit,
    Sleep,
    NewFolder,
    MoveToFolder,
    OutOfFolder,
    MoveToSpace,
    Archive,
    CloseOthers,
    CloseBelow,
    Close,
};

struct TabMenuItem {
    enum class Kind { Command, Divider, Submenu };
    Kind kind = Kind::Command;
    std::string title;
    TabMenuCommand command = TabMenuCommand::Close;
    // The folder or space a Move item names.
    std::optional<Uuid> argument;
    std::vector<TabMenuItem> children;

    static TabMenuItem divider() { return {Kind::Divider, {}, TabMenuCommand::Close, std::nullopt, {}}; }
};

// The items of the tab's menu as the window stands now; the menu is built again each time
// it opens.
// Which features behind the menu's items are built. An item whose feature is missing is
// left out rather than shown doing nothing.
struct TabMenuFeatures {
    // The split view shows two tabs side by side.
    bool splitView = false;
};

std::vector<TabMenuItem> tabMenuItems(const Browser& browser, const Tab& tab, TabMenuFeatures features = {});

// Where a chosen command needs the toolkit (the clipboard), the widget passes it in.
struct TabMenuServices {
    std::function<void(const std::string&)> copyText;
};

// Runs one chosen item for the tab. The tab is looked up again by id, since the window may
// have changed while the menu was open; a tab that is gone is left alone.
void runTabMenuCommand(Browser& browser, const Uuid& tabID, TabMenuCommand command,
    const std::optional<Uuid>& argument, const TabMenuServices& services);

// Whether the window model can carry out a command; the menu shows the others greyed.
bool tabMenuCommandAvailable(TabMenuCommand command);

} // namespace vimek
