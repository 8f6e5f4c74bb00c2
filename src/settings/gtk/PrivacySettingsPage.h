#pragma once

#include "settings/PrivacySettings.h"

#include <functional>
#include <string>

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// What the Privacy page reaches of the application.
struct PrivacyPageHooks {
    // Writes a preset's switches and rebuilds the blocking list once.
    std::function<void(const std::string& modeID)> applyMode;
    // Rebuilds the blocking list from every switch and installs it in every window.
    std::function<void()> reloadContentBlockers;
    std::size_t ruleCount = 0;
    // The system's TLS, as the last row states it: its hint and its short answer.
    std::string keyExchangeHint;
    std::string keyExchange;
    History* history = nullptr;
    WebsiteDataStores* dataStores = nullptr;
    PromptPresenter* prompts = nullptr;
};

Gtk::Widget* makePrivacySettingsPage(Browser& browser, const PrivacyPageHooks& hooks);

} // namespace vimek::gtk
