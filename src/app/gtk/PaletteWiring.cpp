/*
 * Fills the shared palette targets with the program's stores and with callbacks for the clipboard,
 * commands, content blockers and colour scheme. The callbacks outlive this call, so they hold
 * their own copies of the functions passed in.
 */
#include "app/gtk/PaletteWiring.h"

#include "app/WindowCommands.h"
#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "ui/gtk/Theme.h"
#include "library/History.h"
#include "palette/PaletteTargets.h"
#include "palette/gtk/ClipboardText.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/display.h>

namespace vimek {

void connectPaletteTargets(std::function<void(const std::string&)> runAction, std::function<bool(const std::string&)> hasAction,
    std::function<void()> reloadBlockers)
{
    PaletteTargets& targets = appPaletteTargets();
    targets.history = &History::shared();
    targets.bookmarks = &Bookmarks::shared();
    gtk::ClipboardText::shared().watch();
    targets.clipboardText = [] { return gtk::ClipboardText::shared().text(); };
    targets.copyText = [](const std::string& text) {
        if (auto display = Gdk::Display::get_default())
            display->get_clipboard()->set_text(text);
    };
    // Window commands act on the palette's own window; the application's act on the front
    // window, which the palette's window is while it is open.
    targets.runCommand = [runAction](Browser& window, const std::string& name) {
        // A window command wins over an application action of the same name; runAction gets only
        // what the window did not take.
        if (!runWindowCommand(window, name, std::nullopt))
            runAction(name);
    };
    targets.offersCommand = [hasAction](const std::string& name) { return hasWindowCommand(name) || hasAction(name); };
    targets.reloadContentBlockers = std::move(reloadBlockers);
    targets.darkScheme = [] {
        // Only "dark" and "light" decide by themselves. The default "system", like any other
        // stored value, falls through to the desktop's scheme, read afresh at each call.
        std::string theme = Settings::shared().stringValue("theme", "system");
        if (theme == "dark" || theme == "light")
            return theme == "dark";
        return gtk::desktopScheme() == ColorScheme::Dark;
    };

}

} // namespace vimek
