#pragma once

#include "settings/gtk/SettingsPage.h"

#include <functional>

namespace vimek {
class Clipboard;
class OwnerCheck;
class Settings;
class UpdateService;
class WebsitePasswordStore;
}

namespace vimek::gtk {

class SiteToolWiring;

// What the settings pages reach of the application.
struct SettingsPageServices {
    Settings* settings = nullptr;
    SiteToolWiring* siteTools = nullptr;
    WebsitePasswordStore* passwords = nullptr;
    OwnerCheck* ownerCheck = nullptr;
    Clipboard* clipboard = nullptr;
    // The update checker, made after the table.
    std::function<UpdateService*()> updates;
};

// The pages of the settings, one entry per section that has its page built, in list order.
SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services);

} // namespace vimek::gtk
