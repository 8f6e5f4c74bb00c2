#pragma once

#include "ai/AssistantServices.h"

#include <functional>
#include <string>

namespace vimek::gtk {

// Opens the AI settings in a floating panel: the switch that turns AI on, then, while it
// is on, the setup form. `openURL` opens a page the form links to (a provider's key page).
// Reopening brings the same panel forward with a fresh form.
void showSettingsPane(const std::string& pane, const AssistantServices& services,
    std::function<void(const std::string&)> openURL);

} // namespace vimek::gtk
