#pragma once

#include "library/History.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vimek::test {

// Turns the main loop until a store's file has been read and handed back, the way the
// running browser receives it.
template <typename Store>
void waitForLoad(Store& store)
{
    while (!store.isLoaded())
        g_main_context_iteration(nullptr, TRUE);
}

inline std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline nlohmann::json fileJson(const std::filesystem::path& path)
{
    return nlohmann::json::parse(fileText(path));
}

// Collects what the stores tell the user.
struct AlertLog {
    StoreAlerts alerts;
    std::vector<std::string> shown;
    AlertLog()
    {
        alerts.setHandler([this](const std::string& message) { shown.push_back(message); });
    }
};

} // namespace vimek::test
