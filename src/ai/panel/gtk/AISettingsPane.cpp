/*
 * Holds one route for the whole process, installed by the application, and passes requests for a
 * settings section to it; without a route they do nothing.
 */
#include "ai/panel/gtk/AISettingsPane.h"

namespace vimek::gtk {

namespace {

std::function<bool(const std::string&)>& settingsPageRoute()
{
    static std::function<bool(const std::string&)> route;
    return route;
}

} // namespace

void setSettingsPageRoute(std::function<bool(const std::string& section)> route) { settingsPageRoute() = std::move(route); }

void showSettingsPane(const std::string& pane)
{
    if (auto& route = settingsPageRoute())
        route(pane);
}

} // namespace vimek::gtk
