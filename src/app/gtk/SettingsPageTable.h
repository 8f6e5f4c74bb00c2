#pragma once

#include "settings/gtk/SettingsPage.h"

#include <functional>

namespace vimek {
class Settings;
}

namespace vimek::gtk {

class SiteToolWiring;

// What the settings pages reach of the application.
struct SettingsPageServices {
    Settings* settings = nullptr;
    SiteToolWiring* siteTools = nullptr;
};

// The pages of the settings, one entry per section that has its page built, in list order.
SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services);

} // namespace vimek::gtk
