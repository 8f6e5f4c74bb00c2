#pragma once

#include <functional>
#include <string>

namespace vimek::gtk {

// Where the program shows a section of its settings page in the front window; it answers
// false for a section that has no page there yet. Set once by the application.
void setSettingsPageRoute(std::function<bool(const std::string& section)> route);

// Shows the settings at `pane` ("ai" for the AI page) through the route.
void showSettingsPane(const std::string& pane);

} // namespace vimek::gtk
