#pragma once

#include "settings/welcome/gtk/WelcomeHooks.h"

#include <gtkmm/box.h>

#include <cstdint>
#include <optional>

namespace vimek {
class Settings;
class WelcomeSwitches;
class WelcomeTour;
} // namespace vimek

namespace vimek::gtk {

// What every step's page is built from: the tour on screen and the application's hooks.
struct WelcomePageContext {
    Settings& settings;
    WelcomeTour& tour;
    WelcomeSwitches& switches;
    WelcomeHooks& hooks;
    // The browser's size on disk once measured.
    const std::optional<double>& sizeOnDisk;
    sigc::signal<void()>& sizeMeasured;
    // After "Make Default": asks the desktop again a little later, while the tour is up.
    std::function<void()> recheckDefaultLater;
};

// One page per step, in step order: "Welcome", "Bring it over", "Make it yours", "Privacy"
// and "Ready". Each is a column the tour puts in its left side.
Gtk::Box* makeWelcomePage(std::size_t step, WelcomePageContext& context);

Gtk::Box* makeIntroPage(WelcomePageContext& context);
Gtk::Box* makeImportPage(WelcomePageContext& context);
Gtk::Box* makeLookPage(WelcomePageContext& context);
Gtk::Box* makePrivacyPage(WelcomePageContext& context);
Gtk::Box* makeFinishPage(WelcomePageContext& context);

} // namespace vimek::gtk
