#pragma once

#include "settings/gtk/SettingsPage.h"

#include <functional>

#include "settings/IntegrationsSettings.h"

namespace vimek {
class AISessions;
class Settings;
}

namespace vimek::gtk {

class SiteToolWiring;

// What the settings pages reach of the application.
struct SettingsPageServices {
    Settings* settings = nullptr;
    SiteToolWiring* siteTools = nullptr;
    // The assistant of each window, for the AI page.
    AISessions* assistant = nullptr;
    // Little Vimek's shortcut and the desktop's search, for the Integrations page.
    IntegrationsSettings::Hooks integrations;
};

// The pages of the settings, one entry per section that has its page built, in list order.
SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services);

} // namespace vimek::gtk
