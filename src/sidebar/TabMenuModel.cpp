/*
 * Builds a tab's context menu as plain data and carries out the item chosen from it. tabMenuItems
 * reads the window and the tab and returns items with a command and, for moves, the id of the
 * folder or space. That command and id come back later through runTabMenuCommand, which finds the
 * tab again and calls the browser. No pointer to the tab is held between the two, so the window
 * may change while the menu is open.
 */
#include "sidebar/TabMenuModel.h"

#include "model/Browser.h"
#include "platform/OutsideText.h"
#include "sidebar/SidebarTexts.h"

#include <algorithm>

namespace vimek {

namespace {

TabMenuItem command(std::string title, TabMenuCommand c, std::optional<Uuid> argument = std::nullopt)
{
    return {TabMenuItem::Kind::Command, std::move(title), c, argument, {}};
}

TabMenuItem submenu(std::string title, std::vector<TabMenuItem> children)
{
    // The command is only a filler here, as it is in a divider. Read the kind first: taken as a
    // command, this item would close the tab.
    return {TabMenuItem::Kind::Submenu, std::move(title), TabMenuCommand::Close, std::nullopt, std::move(children)};
}

} // namespace

std::vector<TabMenuItem> tabMenuItems(const Browser& browser, const Tab& tab, TabMenuFeatures features)
{
    const TabRecord& r = tab.record();
    Tab* current = browser.activeTab();
    // There may be no active tab, in which case no tab counts as current.
    bool isCurrent = current && current->id() == tab.id();
    std::vector<TabMenuItem> items;

    // These two items need a pinned tab that has moved off its home page; elsewhere neither would
    // have anything to do, so their divider goes with them.
    if (r.pinned && tab.isAwayFromPinnedHome()) {
        items.push_back(command("Back to Pinned Page", TabMenuCommand::BackToPinnedPage));
        items.push_back(command("Pin This Page Instead", TabMenuCommand::PinThisPageInstead));
        items.push_back(TabMenuItem::divider());
    }
    items.push_back(command(r.isFavorite() ? "Remove from Favorites" : "Add to Favorites", TabMenuCommand::ToggleFavorite));
    items.push_back(command(r.pinned ? "Unpin" : "Pin", TabMenuCommand::TogglePin));
    items.push_back(command("Rename…", TabMenuCommand::Rename));
    items.push_back(command("Duplicate", TabMenuCommand::Duplicate));
    items.push_back(command("Copy Link", TabMenuCommand::CopyLink));
    items.push_back(TabMenuItem::divider());
    items.push_back(command(tab.muted() ? "Unmute Tab" : "Mute Tab", TabMenuCommand::ToggleMute));

    const auto& split = browser.split();
    bool inSplit = std::find(split.begin(), split.end(), tab.id()) != split.end();
    if (features.splitView) {
        // A tab in the split on screen can end it. Any other tab that isn't current can be opened
        // beside the current one, even if it belongs to a split that is out of sight. The current
        // tab outside a visible split gets neither item.
        if (inSplit && browser.isShowingSplit())
            items.push_back(command("End Split View", TabMenuCommand::EndSplit));
        else if (!isCurrent)
            items.push_back(command("Open in Split View", TabMenuCommand::OpenInSplit));
    }
    // Only a tab that has its page can be put to sleep, and the current one is left out because
    // its page is in use.
    if (tab.hasPage() && !isCurrent)
        items.push_back(command("Sleep This Tab", TabMenuCommand::Sleep));

    std::vector<TabMenuItem> folders;
    // This item comes first and needs no existing folder, so the submenu is never empty.
    folders.push_back(command("New Folder…", TabMenuCommand::NewFolder));
    // The folders offered are those of the active space; each item carries the folder's id, so two
    // folders with the same name stay distinct.
    const Space& space = browser.activeSpace();
    if (space.folders)
        for (const TabFolder& f : *space.folders)
            folders.push_back(command(shownOutsideText(f.name, 60), TabMenuCommand::MoveToFolder, f.id));
    if (r.folder) {
        folders.push_back(TabMenuItem::divider());
        folders.push_back(command("Out of the Folder", TabMenuCommand::OutOfFolder));
    }
    items.push_back(submenu("Move to Folder", std::move(folders)));

    // With a single space there is nowhere to move to. From two on, the tab's own space is
    // skipped, so a tab in A with spaces A, B and C is offered B and C.
    if (browser.spaces().size() >= 2) {
        std::vector<TabMenuItem> spaces;
        for (const Space& s : browser.spaces())
            if (s.id != r.space)
                spaces.push_back(command(s.name, TabMenuCommand::MoveToSpace, s.id));
        items.push_back(submenu("Move to Space", std::move(spaces)));
    }

    items.push_back(TabMenuItem::divider());
    // A pinned tab gets none of these three; its last item is worded differently but runs the same
    // Close command.
    if (!r.pinned) {
        items.push_back(command("Archive", TabMenuCommand::Archive));
        items.push_back(command("Close Other Tabs", TabMenuCommand::CloseOthers));
        items.push_back(command("Close Tabs Below", TabMenuCommand::CloseBelow));
    }
    items.push_back(command(r.pinned ? "Close (Back to Pinned Page)" : "Close Tab", TabMenuCommand::Close));
    return items;
}

// Each command in the enum has a case in runTabMenuCommand, so none is reported as unavailable.
bool tabMenuCommandAvailable(TabMenuCommand) { return true; }

void runTabMenuCommand(Browser& browser, const Uuid& tabID, TabMenuCommand c, const std::optional<Uuid>& argument,
    const TabMenuServices& services)
{
    Tab* tab = browser.tab(tabID);
    if (!tab)
        return;
    // There is no default case, so a command added to the enum does nothing here until it gets its
    // own.
    switch (c) {
    case TabMenuCommand::BackToPinnedPage:
        browser.backToPinnedPage(*tab);
        break;
    case TabMenuCommand::PinThisPageInstead:
        browser.setPinHome(*tab);
        break;
    case TabMenuCommand::ToggleFavorite:
        browser.toggleFavorite(tab);
        break;
    case TabMenuCommand::TogglePin:
        browser.togglePin(tab);
        break;
    case TabMenuCommand::Rename:
        browser.startRename(*tab);
        break;
    case TabMenuCommand::Duplicate:
        browser.duplicateTab(tab);
        break;
    case TabMenuCommand::CopyLink:
        // The function may be left unset, and calling an empty std::function throws.
        if (services.copyText)
            services.copyText(tab->record().url);
        browser.showToast("Copied " + tab->record().url);
        break;
    case TabMenuCommand::ToggleMute:
        browser.toggleMute(tab);
        break;
    case TabMenuCommand::Sleep:
        browser.releaseTabView(*tab);
        // Sleep is the one command that announces the change itself, after the view has been
        // released.
        browser.changed();
        break;
    case TabMenuCommand::NewFolder:
        browser.newFolderWithTab(*tab);
        break;
    case TabMenuCommand::MoveToFolder:
        // A move without a destination is ignored, here and for spaces below.
        if (argument)
            browser.moveTabToFolder(*tab, *argument);
        break;
    case TabMenuCommand::OutOfFolder:
        browser.takeTabOutOfFolder(*tab);
        break;
    case TabMenuCommand::MoveToSpace:
        if (argument)
            browser.moveTabToSpace(*tab, *argument);
        break;
    case TabMenuCommand::Close:
        browser.closeTab(tab);
        break;
    case TabMenuCommand::EndSplit:
        // The other pane stays on screen.
        for (const Uuid& id : browser.split())
            if (id != tab->id()) {
                // With panes A and B and the menu opened on A, B's id is passed. The loop stops
                // straight after, so it doesn't walk on through a list that ending the split may
                // have changed.
                browser.endSplit(id);
                break;
            }
        break;
    case TabMenuCommand::OpenInSplit:
        browser.openSplit(*tab, Side::Right);
        break;
    case TabMenuCommand::Archive:
        browser.archiveTab(*tab);
        // The toast names no way to the archive until the archive panel is built.
        browser.showToast("Archived.");
        break;
    case TabMenuCommand::CloseOthers:
        browser.closeOtherTabs(*tab);
        break;
    case TabMenuCommand::CloseBelow:
        browser.closeTabsBelow(*tab);
        break;
    }
}

} // namespace vimek
