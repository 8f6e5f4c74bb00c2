#pragma once

#include "ai/AssistantServices.h"

#include <functional>
#include <string>

namespace vimek::gtk {

// Where the program shows a section of its settings page in the front window; it answers
// false for a section that has no page there yet. Set once by the application.
void setSettingsPageRoute(std::function<bool(const std::string& section)> route);

// Shows the settings at `pane` through the route when the settings page has it; otherwise
// opens the AI settings in a floating panel: the switch that turns AI on, then, while it
// is on, the setup form. `openURL` opens a page the form links to (a provider's key page).
// Reopening brings the same panel forward with a fresh form.
void showSettingsPane(const std::string& pane, const AssistantServices& services,
    std::function<void(const std::string&)> openURL);

} // namespace vimek::gtk
