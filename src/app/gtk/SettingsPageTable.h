#pragma once

#include "settings/gtk/SettingsPage.h"

#include <functional>
#include <string>

#include "settings/IntegrationsSettings.h"

namespace vimek {
class Browser;
class Extensions;
class PromptPresenter;
class AISessions;
class Clipboard;
class OwnerCheck;
class Settings;
class UpdateService;
class WebsitePasswordStore;
} // namespace vimek

namespace vimek::gtk {

class SiteToolWiring;

// What the settings pages reach of the application.
struct SettingsPageServices {
    Settings* settings = nullptr;
    SiteToolWiring* siteTools = nullptr;
    std::function<void()> makeDefaultBrowser;
    // Rebuilds the content-blocking list from every switch and installs it everywhere.
    std::function<void()> reloadContentBlockers;
    PromptPresenter* prompts = nullptr;
    // Whether the settings have the page of a section; filled by the settings wiring.
    std::function<bool(const std::string&)> hasPage;
    // The installed web extensions; null: the Extensions section has no page.
    Extensions* extensions = nullptr;
    // The window commands act on (the key window's, else the first ordinary one).
    std::function<Browser*()> frontWindow;
    // The assistant of each window, for the AI page.
    AISessions* assistant = nullptr;
    // Little Vimek's shortcut and the desktop's search, for the Integrations page.
    IntegrationsSettings::Hooks integrations;
    WebsitePasswordStore* passwords = nullptr;
    OwnerCheck* ownerCheck = nullptr;
    Clipboard* clipboard = nullptr;
    // The update checker, made after the table.
    std::function<UpdateService*()> updates;
};

// The pages of the settings, one entry per section that has its page built, in list order.
SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services);

} // namespace vimek::gtk
