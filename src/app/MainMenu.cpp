/*
 * Holds the browser's commands as plain tables: menus made of sections and items, commands that
 * only keys reach, and mouse buttons. An item names its action as text and may carry an integer,
 * so one action can serve several items that differ in their target. The tables are built on first
 * use and shared from then on. detailedAction joins an item's name and target, while
 * menuActionNames goes through both command tables and gives the bare names. Nothing here runs a
 * command; the names have to be matched by the code that handles them.
 */
#include "app/MainMenu.h"

#include <algorithm>

namespace vimek {

// Joins the action and its target: "step-tab" with -1 becomes "app.step-tab(-1)", and "reload"
// without a target stays "app.reload".
std::string MenuItem::detailedAction() const
{
    std::string name = "app." + action;
    // This tests whether a target is present, not its value, so the menu's quit with target 0
    // becomes "app.quit(0)".
    if (target)
        name += "(" + std::to_string(*target) + ")";
    return name;
}

namespace {

// Makes nine items titled 1 to 9, with targets that start at `first`. With 0, "Tab 3" gets target
// 2 and <Control>3; with 1, "Space 3" gets target 3 and <Alt>3. The number in the title and key is
// therefore not always the target.
std::vector<MenuItem> numbered(const std::string& title, const std::string& action, const std::string& modifier, int first)
{
    std::vector<MenuItem> items;
    for (int n = 1; n <= 9; ++n)
        items.push_back({title + " " + std::to_string(n), action, n - 1 + first, {modifier + std::to_string(n)}});
    return items;
}

// Fills the items by position: title, action, target, keys, shownKeys, unusedKeys. An empty {} in
// third place means no target, and members left off the end stay empty. The place of a key decides
// whether it is bound, merely shown or kept for when the page leaves it unused, so reordering
// MenuItem's members would change what these rows mean.
std::vector<MenuDefinition> build()
{
    std::vector<MenuDefinition> menus;
    menus.push_back({"Vimek",
        {
            {{"About Vimek", "about", {}, {}}},
            {
                {"Settings…", "settings", {}, {"<Control>comma"}},
                {"Extensions", "extensions", {}, {}},
                {"Make Vimek the Default Browser…", "make-default-browser", {}, {}},
            },
            // Chosen from the menu the quit goes unasked; Ctrl+Q, the same command typed,
            // may ask first (its key is bound among the commands without items).
            {{"Quit Vimek", "quit", 0, {}, "<Control>q"}},
        }});
    // The capture items list one digit key in three spellings: the digit with Shift, the symbol
    // with Shift and the symbol alone. The digit form stays first because the menu shows the first
    // key.
    menus.push_back({"File",
        {
            {{"Little Vimek", "little-vimek", {}, {"<Shift><Alt>space"}}},
            {
                {"New Tab", "new-tab", {}, {"<Control>t"}},
                {"New Window", "new-window", {}, {"<Control>n"}},
                {"New Private Window", "new-private-window", {}, {"<Control><Shift>n"}},
                // F6 goes to the address only when the page does not use it.
                {"Open Location…", "open-location", {}, {"<Control>l"}, {}, {"F6"}},
            },
            {
                {"Reopen Closed Tab", "reopen-closed-tab", {}, {"<Control><Shift>t"}},
                {"Close Tab", "close-tab", {}, {"<Control>w"}},
                {"Close Window", "close-window", {}, {"<Control><Shift>w"}},
            },
            {
                {"Save Page As…", "save-page-as", {}, {"<Control>s"}},
                {"Capture the Whole Page", "capture-page-pdf", {}, {}},
                // With Shift the digit types "$" and "#" on the usual layouts, and GTK matches
                // the key as typed.
                {"Capture an Area…", "capture-area", {}, {"<Control><Alt><Shift>4", "<Control><Alt><Shift>dollar", "<Control><Alt>dollar"}},
                {"Capture the Full Page as PNG", "capture-full-page", {}, {"<Control><Alt><Shift>3", "<Control><Alt><Shift>numbersign", "<Control><Alt>numbersign"}},
                {"Bring Arc Over", "bring-arc-over", {}, {}},
                {"Export Spaces…", "export-spaces", {}, {}},
                {"Import Spaces…", "import-spaces", {}, {}},
            },
            {{"Print…", "print-page", {}, {"<Control>p"}}},
        }});
    // In the section from Cut to Select All, only Paste and Go binds its key; the others leave
    // `keys` empty and just show theirs. Undo and Redo give the same key twice, once to show it
    // and once to act on it when it is left unused.
    menus.push_back({"Edit",
        {
            {
                // The engine leaves Ctrl+Z to its embedder: a page that did not take it
                // for itself passes it on, and it undoes the page's last edit.
                {"Undo", "undo", {}, {}, "<Control>z", {"<Control>z"}},
                {"Redo", "redo", {}, {}, "<Control><Shift>z", {"<Control><Shift>z"}},
            },
            {
                {"Cut", "cut", {}, {}, "<Control>x"},
                {"Copy", "copy", {}, {}, "<Control>c"},
                {"Paste", "paste", {}, {}, "<Control>v"},
                {"Paste and Match Style", "paste-as-plain-text", {}, {}, "<Control><Shift><Alt>v"},
                {"Paste and Go", "paste-and-go", {}, {"<Control><Shift>v"}},
                {"Select All", "select-all", {}, {}, "<Control>a"},
            },
            {
                {"Copy Link", "copy-link", {}, {"<Control><Shift>c"}},
                {"Copy Page as Markdown", "copy-page-markdown", {}, {"<Control><Shift><Alt>c"}},
                {"Copy a Picture of the Page", "copy-page-picture", {}, {}},
            },
            {
                {"Find…", "find", {}, {"<Control>f"}},
                {"Find Next", "find-next", {}, {"<Control>g"}},
                {"Find Previous", "find-previous", {}, {"<Control><Shift>g"}},
            },
        }});
    // The Mac's Control+Command pairs would land on Control+Alt, which "Tabs on the Side /
    // on Top" already holds: folding takes Control+Shift, and full screen the desktop's F11.
    menus.push_back({"View",
        {
            {
                {"Command Center", "command-center", {}, {"<Control>k"}},
                {"Ask AI", "toggle-ai-panel", {}, {"<Control>j"}},
            },
            {
                {"Fold the Column", "fold-column", {}, {"<Control><Shift>s"}},
                {"Tabs on the Side / on Top", "toggle-tabs-layout", {}, {"<Control><Alt>s"}},
                {"Hide the Column", "hide-column", {}, {"<Control>backslash"}},
                {"Split View", "split-view", {}, {"<Control><Alt>n"}},
            },
            {
                {"Reading Mode", "reading-mode", {}, {"<Control><Shift>r"}},
                {"Hide Something on This Page", "hide-something", {}, {"<Control><Shift>h"}},
                {"Translate Page", "translate-page", {}, {"<Control><Alt>t"}},
            },
            {
                {"Reload", "reload", {}, {"<Control>r"}, {}, {"F5"}},
                {"Stop", "stop", {}, {"<Control>period"}, {}, {"Escape"}},
            },
            {
                {"Zoom In", "zoom-in", {}, {"<Control>plus", "<Control>equal", "<Control>KP_Add"}},
                {"Zoom Out", "zoom-out", {}, {"<Control>minus", "<Control>KP_Subtract"}},
                {"Actual Size", "actual-size", {}, {"<Control>0", "<Control>KP_0"}},
            },
            {{"Enter Full Screen", "full-screen", {}, {"F11"}}},
            {
                {"Boost This Site…", "boost-site", {}, {"<Control><Alt><Shift>b"}},
                {"Air Traffic Control…", "air-traffic-control", {}, {}},
                {"Privacy Report…", "privacy-report", {}, {}},
                {"Show Downloads", "show-downloads", {}, {}},
                {"Responsive Design Mode", "responsive-design", {}, {"<Control><Alt>r"}},
            },
        }});
    // The bracket keys come first and so are the ones the menu shows. mouseButtonCommands uses the
    // names "back" and "forward" too, and librarySectionForAction compares "show-all-history";
    // rename them together.
    menus.push_back({"History",
        {
            {
                // The engine never hands an unused arrow key back, so Alt+arrow acts
                // before the page sees it, as the browser's own keys always do.
                {"Back", "back", {}, {"<Control>bracketleft", "<Alt>Left"}},
                {"Forward", "forward", {}, {"<Control>bracketright", "<Alt>Right"}},
            },
            {
                {"Search History", "search-history", {}, {"<Control>y"}},
                {"Show All History", "show-all-history", {}, {"<Control>h"}},
            },
        }});
    // librarySectionForAction knows "show-reading-list" but not "manage-bookmarks", for which it
    // gives no section.
    menus.push_back({"Bookmarks",
        {
            {
                {"Bookmark This Page", "bookmark-page", {}, {"<Control>d"}},
                {"Add to Reading List", "add-to-reading-list", {}, {"<Control><Shift>d"}},
            },
            {
                {"Show Bookmarks Bar", "toggle-bookmarks-bar", {}, {"<Control><Shift>b"}},
                {"Manage Bookmarks", "manage-bookmarks", {}, {"<Control><Alt>b"}},
                {"Show Reading List", "show-reading-list", {}, {}},
            },
            {
                {"Passwords", "manage-passwords", {}, {}},
                {"Share as QR Code", "share-qr-code", {}, {}},
            },
        }});
    // Next and previous space would be Control+Alt+arrow, which the desktop keeps for
    // switching workspaces; Page Up and Page Down take their place.
    menus.push_back({"Tabs",
        {
            {
                {"Pin Tab", "pin-tab", {}, {"<Control><Alt>p"}},
                {"Duplicate Tab", "duplicate-tab", {}, {}},
                {"Mute Tab", "mute-tab", {}, {"<Control><Shift>m"}},
            },
            {
                {"Next Tab", "step-tab", 1, {"<Control>Tab", "<Control><Shift>bracketright", "<Control>Page_Down"}},
                {"Previous Tab", "step-tab", -1,
                    {"<Control><Shift>Tab", "<Control><Shift>ISO_Left_Tab", "<Control><Shift>bracketleft", "<Control>Page_Up"}},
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
            {
                {"Add to Favorites", "toggle-favorite", {}, {}},
                {"Back to Pinned Page", "back-to-pinned-page", {}, {}},
                {"Rename Tab…", "rename-tab", {}, {}},
                {"Close Other Tabs", "close-other-tabs", {}, {"<Control><Alt>w"}},
                {"Clear Today's Tabs", "clear-todays-tabs", {}, {"<Control><Shift>k"}},
                {"Archived Tabs…", "show-archive", {}, {"<Control><Shift>a"}},
            },
        }});
    // The three user agent items share one action and differ only in the target, 0 to 2, so
    // menuActionNames lists "user-agent" once.
    menus.push_back({"Develop",
        {
            {
                {"User Agent: Safari", "user-agent", 0, {}},
                {"User Agent: Chrome", "user-agent", 1, {}},
                {"User Agent: Firefox", "user-agent", 2, {}},
            },
            {
                {"View Source", "view-source", {}, {"<Control><Alt>u"}},
                // Ctrl+F5 is the desktop browsers' key for it; a page may take it for itself.
                {"Reload Without Cache", "reload-bypassing-cache", {}, {}, {}, {"<Control>F5"}},
            },
        }});
    // "open-library" and "open-library-downloads" are both compared in librarySectionForAction, so
    // a new name here is needed there as well.
    menus.push_back({"Window",
        {
            {
                {"Minimize", "minimize", {}, {"<Control>m"}},
                {"Zoom", "zoom-window", {}, {}},
            },
            {
                {"Library", "open-library", {}, {"<Control><Shift>l"}},
                // Ctrl+Shift+Y opens the downloads of the desktop's other browsers' libraries.
                {"Downloads", "open-library-downloads", {}, {"<Control><Alt>l", "<Control><Shift>y"}},
            },
            {{"Bring All to Front", "bring-all-to-front", {}, {}}},
        }});
    // The outer braces make a section and the inner ones an item: the tour and the update check
    // share a section, and the shortcuts stand in their own.
    menus.push_back({"Help",
        {
            {{"Welcome Tour…", "welcome-tour", {}, {}}, {"Check for Updates…", "check-for-updates", {}, {}}},
            {{"Keyboard Shortcuts", "keyboard-shortcuts", {}, {"<Control>slash"}}},
        }});
    return menus;
}

} // namespace

const std::vector<MenuDefinition>& mainMenu()
{
    // Built on the first call and kept until the program ends, so references to the menus and
    // their items stay valid between calls.
    static const std::vector<MenuDefinition> menus = build();
    return menus;
}

const std::vector<MenuItem>& commandsWithoutItems()
{
    // Quit has target 1 here and 0 in the menu, which gives "app.quit(1)" and "app.quit(0)": one
    // action that can tell the typed key from the chosen item. For move-tab the sign is the
    // direction, -1 for up and 1 for down.
    static const std::vector<MenuItem> commands = {
        {"Quit Vimek", "quit", 1, {"<Control>q"}},
        {"Move Tab Up", "move-tab", -1, {"<Control><Shift>Page_Up"}},
        {"Move Tab Down", "move-tab", 1, {"<Control><Shift>Page_Down"}},
    };
    return commands;
}

const std::vector<MouseButtonCommand>& mouseButtonCommands()
{
    // These are bare action names, without "app." and without a target.
    static const std::vector<MouseButtonCommand> buttons = {{8, "back"}, {9, "forward"}};
    return buttons;
}

std::vector<std::string> menuActionNames()
{
    // The order of first appearance is kept. The nine "select-tab" items give one name, "quit" is
    // already there when the key-only commands are reached, and "move-tab", found only among
    // those, comes last.
    std::vector<std::string> names;
    auto add = [&](const MenuItem& item) {
        if (std::find(names.begin(), names.end(), item.action) == names.end())
            names.push_back(item.action);
    };
    for (auto& menu : mainMenu())
        for (auto& section : menu.sections)
            for (auto& item : section)
                add(item);
    for (auto& item : commandsWithoutItems())
        add(item);
    return names;
}

} // namespace vimek
