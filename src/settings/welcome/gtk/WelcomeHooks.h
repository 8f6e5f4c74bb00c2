#pragma once

#include "library/OtherBrowsers.h"
#include "settings/welcome/WelcomeImport.h"
#include "settings/welcome/WelcomeSwitches.h"
#include "settings/welcome/WelcomeTour.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vimek {
class Bookmarks;
class Settings;
} // namespace vimek

namespace vimek::gtk {

// What the tour needs of the application around it.
struct WelcomeHooks {
    WelcomeTour::Hooks tour;
    WelcomeSwitches::AgentServerHooks agentServer;
    // Stores a privacy preset's switches and rebuilds the blocking rules in every window.
    std::function<void(const std::string& id)> applyPrivacyMode;
    // Asks the desktop to open http and https links with this browser; answers later.
    std::function<void()> makeDefaultBrowser;
    // The keys the main menu binds to an action, as the menu shows them; "" for none.
    std::function<std::string(const std::string& action)> keysFor;
    // Arc and other browsers' rows: brings their things into the front window and says
    // what happened; no value when no window is open.
    std::function<std::optional<ImportOutcome>(const WelcomeSource&)> bringOver;
    // The store a bookmarks file goes into.
    std::function<Bookmarks&()> bookmarks;
    // Where other browsers' folders are looked for.
    std::filesystem::path importRoot;
    // The browser's size on disk in MB, measured once per run off the main loop; the
    // answer comes on the main loop.
    std::function<void(std::function<void(double)>)> measureSize;
};

} // namespace vimek::gtk
