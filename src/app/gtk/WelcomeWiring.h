#pragma once

#include "settings/welcome/gtk/WelcomeHooks.h"

#include <functional>
#include <string>

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
class Settings;
} // namespace vimek

namespace vimek::gtk {

class SiteToolWiring;
class ServiceWiring;

// What the welcome tour reaches of the application, and the tour's view for a window.
class WelcomeWiring {
public:
    struct Parts {
        Settings* settings = nullptr;
        ServiceWiring* services = nullptr;
        SiteToolWiring* siteTools = nullptr;
        std::function<Browser*()> frontBrowser;
        std::function<void()> reloadBlockers;
        std::function<void()> makeDefaultBrowser;
    };

    explicit WelcomeWiring(Parts parts);

    // The tour for `window`, starting at its first step; finishing or skipping it closes it
    // there, and a window left without tabs then asks what to open.
    Gtk::Widget* makeTour(Browser& window);

    // The keys the main menu binds to an action, as the menu shows them.
    static std::string menuKeys(const std::string& action);

private:
    Parts m_parts;
};

} // namespace vimek::gtk
