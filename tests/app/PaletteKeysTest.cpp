/*
 * Compares the command palette with the main menu and with the icon table. menuKeys walks the
 * menus and turns each accelerator into palette spelling through shownKeys, giving a map from
 * action to key text. The first test looks up each palette row in that map by way of a table of
 * ids; the second asks that each row's symbol has a real icon. Both build their rows from a live
 * Browser and a PaletteTargets, so tab state and callbacks must be set before the rows are made.
 */
#include "../model/BrowserFixture.h"

#include "app/MainMenu.h"
#include "palette/PaletteCommands.h"
#include "palette/PaletteTargets.h"
#include "ui/SymbolIcons.h"

#include <map>

using namespace vimek;
using namespace vimek::test;

namespace {

// "<Control><Shift>t" as the palette shows it: "Ctrl+Shift+T".
std::string shownKeys(std::string accel)
{
    std::string out;
    // Modifiers are searched for in this fixed order and cut out, so "<Shift><Control>t" also
    // becomes "Ctrl+Shift+T". What remains in accel is the key name.
    for (auto [tag, word] : {std::pair{"<Control>", "Ctrl+"}, {"<Shift>", "Shift+"}, {"<Alt>", "Alt+"}}) {
        if (auto at = accel.find(tag); at != std::string::npos) {
            accel.erase(at, std::string(tag).size());
            out += word;
        }
    }
    if (accel == "backslash")
        return out + "\\";
    if (accel == "plus")
        return out + "+";
    if (accel == "slash")
        return out + "/";
    if (accel == "comma")
        return out + ",";
    // The palette shows the minus sign U+2212, not the hyphen of the keyboard, and the comparison
    // is by exact text.
    if (accel == "minus")
        return out + "\u2212";
    // toupper is undefined for negative values, so the char is made unsigned first. Longer names,
    // such as F5, pass through unchanged.
    if (accel.size() == 1)
        accel[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(accel[0])));
    return out + accel;
}

std::map<std::string, std::string> menuKeys()
{
    std::map<std::string, std::string> keys;
    // The first key of an item is the one shown, with the first unused key as a fallback. An item
    // with neither gets no entry, so a palette row that claims a key for it fails the lookup.
    auto note = [&](const MenuItem& item) {
        if (!item.keys.empty())
            keys[item.action] = shownKeys(item.keys.front());
        else if (!item.unusedKeys.empty())
            keys[item.action] = shownKeys(item.unusedKeys.front());
    };
    for (const auto& menu : mainMenu())
        for (const auto& section : menu.sections)
            for (const auto& item : section)
                note(item);
    // These are noted last, so for an action that also has a menu row, the key given here would
    // win.
    for (const auto& item : commandsWithoutItems())
        note(item);
    return keys;
}

class PaletteKeys : public BrowserFixture {};

} // namespace

TEST_F(PaletteKeys, a_command_shows_the_key_the_main_menu_binds_for_it)
{
    // Maps a palette id to the menu action it stands for. Two ids may share one action, as split
    // and endsplit do. A new palette row with a key needs an entry here, or the test fails.
    const std::map<std::string, std::string> actionOf = {{"new", "new-tab"}, {"reopen", "reopen-closed-tab"},
        {"fold", "fold-column"}, {"layout", "toggle-tabs-layout"}, {"hidecol", "hide-column"},
        {"private", "new-private-window"}, {"window", "new-window"}, {"close", "close-tab"}, {"pin", "pin-tab"},
        {"mute", "mute-tab"}, {"hard", "reload-bypassing-cache"}, {"cleartoday", "clear-todays-tabs"},
        {"closeothers", "close-other-tabs"}, {"ai", "toggle-ai-panel"}, {"zin", "zoom-in"}, {"zout", "zoom-out"},
        {"zreset", "actual-size"}, {"boost", "boost-site"}, {"library", "open-library"}, {"reader", "reading-mode"},
        {"hide", "hide-something"}, {"split", "split-view"}, {"find", "find"}, {"readlater", "add-to-reading-list"},
        {"bookmark", "bookmark-page"}, {"md", "copy-page-markdown"}, {"source", "view-source"}, {"print", "print-page"},
        {"translate", "translate-page"}, {"regioncap", "capture-area"}, {"fullcap", "capture-full-page"},
        {"shortcuts", "keyboard-shortcuts"}, {"downloads", "open-library-downloads"}, {"responsive", "responsive-design"},
        {"bookmarks", "manage-bookmarks"}, {"bar", "toggle-bookmarks-bar"}, {"copy", "copy-link"}, {"archive", "show-archive"},
        {"settings", "settings"}, {"endsplit", "split-view"}};
    auto b = open();
    Tab& tab = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://keys.test/")));
    b->selectTab(tab);
    b->splitWithURL();
    // The table lists both split and endsplit and the final count needs both, so the split must
    // really be on before the rows are built.
    ASSERT_TRUE(b->isShowingSplit());
    PaletteTargets targets;
    targets.runCommand = [](Browser&, const std::string&) {};
    // Here and in hasSettingsPane the answer is yes to any name, so neither callback can hold a
    // row back.
    targets.offersCommand = [](const std::string&) { return true; };
    targets.showSettings = [](Browser&, const std::string&) {};
    targets.hasSettingsPane = [](const std::string&) { return true; };
    targets.copyText = [](const std::string&) {};
    auto actions = paletteCommands(*b, targets);
    auto tabActions = tabPaletteCommands(*b);
    actions.insert(actions.end(), tabActions.begin(), tabActions.end());

    auto keys = menuKeys();
    size_t compared = 0;
    for (const auto& action : actions) {
        if (action.keys.empty())
            continue;
        auto name = actionOf.find(action.id);
        // Must be an ASSERT: going on would read through the end iterator in the next line.
        ASSERT_NE(name, actionOf.end()) << action.id << " shows " << action.keys << " but binds no menu key";
        ASSERT_TRUE(keys.contains(name->second)) << name->second;
        EXPECT_EQ(action.keys, keys[name->second]) << action.id;
        ++compared;
    }
    // Rows without keys are skipped above, so a command that lost its key would go unnoticed in
    // the loop. The count catches that, and an empty list too.
    EXPECT_EQ(compared, actionOf.size());
}

TEST_F(PaletteKeys, every_command_shows_its_own_icon_never_the_unknown_mark)
{
    auto b = open();
    // A second space, a pinned tab and a split widen the state the rows are built from, and the
    // targets below fill in more callbacks than the test above does.
    b->addSpace("Other");
    Tab& tab = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://icons.test/")));
    b->selectTab(tab);
    b->togglePin(&tab);
    b->splitWithURL();
    PaletteTargets targets;
    targets.runCommand = [](Browser&, const std::string&) {};
    targets.offersCommand = [](const std::string&) { return true; };
    targets.showSettings = [](Browser&, const std::string&) {};
    targets.hasSettingsPane = [](const std::string&) { return true; };
    targets.copyText = [](const std::string&) {};
    targets.clipboardText = [] { return std::optional<std::string>("https://paste.test/"); };
    targets.aiAvailable = [] { return true; };
    targets.askAI = [](Browser&, const std::string&, bool) {};
    targets.browseForMe = [](Browser&, const std::string&) {};
    targets.tidyTabs = [](Browser&) {};
    targets.renameTabs = [](Browser&) {};
    targets.canUndoTidy = [] { return true; };
    targets.undoTidy = [] {};
    targets.reloadContentBlockers = [] {};
    targets.hideElement = [](Browser&) {};
    targets.darkScheme = [] { return false; };
    targets.showSitePermissions = [](Browser&, const std::string&) {};
    targets.routeHostToSpace = [](const std::string& host, const Uuid&) { return std::optional<std::string>(host); };
    auto actions = paletteCommands(*b, targets);
    auto tabActions = tabPaletteCommands(*b);
    actions.insert(actions.end(), tabActions.begin(), tabActions.end());
    // The loop below can't notice a row that isn't there, so this makes sure that one needing more
    // than the basic setup was built.
    ASSERT_TRUE(std::ranges::any_of(actions, [](const Action& a) { return a.id == "routehere"; }));
    for (const auto& action : actions) {
        // A space's go row shows the icon its owner chose for it.
        if (action.id.starts_with("go"))
            continue;
        // The unknown mark is found by asking for a symbol that doesn't exist, so the test needn't
        // know the name of the fallback icon.
        EXPECT_NE(iconNameForSymbol(action.icon), iconNameForSymbol("no.such.symbol")) << action.id << " " << action.icon;
    }
}
