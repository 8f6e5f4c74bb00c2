#pragma once

#include "platform/Uuid.h"

#include <functional>
#include <optional>
#include <string>

namespace vimek {

class Bookmarks;
class Browser;
class History;

// What the palette reaches in the rest of the program: the stores it searches, the
// clipboard, the assistant and the other subsystems' windows. The application fills it
// once; tests fill their own. A target left empty leaves out every row that would need it,
// so the palette never shows a row that does nothing.
struct PaletteTargets {
    // Null: no history or bookmark rows.
    History* history = nullptr;
    Bookmarks* bookmarks = nullptr;
    // The clipboard's text as last seen. GTK hands clipboard contents over only
    // asynchronously, so the program keeps a copy that it refreshes on every change of the
    // clipboard and whenever the palette opens.
    std::function<std::optional<std::string>()> clipboardText;
    // Puts plain text on the clipboard.
    std::function<void(const std::string&)> copyText;
    // Whether an AI provider is set up.
    std::function<bool()> aiAvailable;
    // Asks the assistant of the window; `agent` hands the text to the agent instead.
    std::function<void(Browser&, const std::string& text, bool agent)> askAI;
    std::function<void(Browser&, const std::string& question)> browseForMe;
    // Shows the settings page at one of its panes ("ai", "general"…).
    std::function<void(Browser&, const std::string& pane)> showSettings;
    // Whether the settings page has a section's page; its "Settings" rows wait for it.
    std::function<bool(const std::string& pane)> hasSettingsPane;
    // Tidies the window's loose tabs into folders, after the user saw the proposal; undoes
    // the last tidy, while one can be undone.
    std::function<void(Browser&)> tidyTabs;
    // Gives the window's tabs short names.
    std::function<void(Browser&)> renameTabs;
    std::function<bool()> canUndoTidy;
    std::function<void()> undoTidy;
    // Runs typed text as a command over the window's tabs ("close the news tabs").
    std::function<void(Browser&, const std::string& text)> startTabCommand;

    // Runs one of the program's named commands (the main menu's actions, "new-window",
    // "fold-column"…) on the window; `offersCommand` says which names it knows.
    std::function<void(Browser&, const std::string& action)> runCommand;
    std::function<bool(const std::string& action)> offersCommand;
    // Builds the content-blocking list again from every blocking setting and installs it,
    // or none, in every window's pages.
    std::function<void()> reloadContentBlockers;
    // Lets the user pick an element of the current page to hide for good.
    std::function<void(Browser&)> hideElement;
    // Whether the windows are drawn dark now (the desktop's scheme or the "theme" setting).
    std::function<bool()> darkScheme;
    // Shows the camera, microphone, location… choices of one site in their panel.
    std::function<void(Browser&, const std::string& host)> showSitePermissions;
    // Links to `host` open in `space` from now on: a routing rule at the front of the list.
    // Gives the rule's pattern, or none when the host gives no pattern.
    std::function<std::optional<std::string>(const std::string& host, const Uuid& space)> routeHostToSpace;

    // Whether AI rows can work: a provider is set up and the assistant can be asked.
    bool aiUsable() const { return aiAvailable && askAI && aiAvailable(); }
    bool offers(const std::string& action) const { return runCommand && offersCommand && offersCommand(action); }
    bool offersSettings(const std::string& pane) const
    {
        return showSettings && hasSettingsPane && hasSettingsPane(pane);
    }
};

// The program's targets, filled at start-up.
PaletteTargets& appPaletteTargets();

} // namespace vimek
