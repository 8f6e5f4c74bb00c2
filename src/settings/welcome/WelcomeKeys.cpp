/*
 * Resolves a fixed table of entries into rows on each call, so a changed setting or key binding
 * shows only once the rows are asked for again.
 */
#include "settings/welcome/WelcomeKeys.h"

#include "platform/Settings.h"

namespace vimek {

std::vector<WelcomeKeyRow> welcomeKeyRows(const Settings& settings,
    const std::function<std::string(const std::string& action)>& keysFor)
{
    bool aiOn = settings.boolValue("aiEnabled", false);
    // Anything stored other than "shift" reads as Alt-click.
    std::string glance = settings.stringValue("glanceModifier", "option") == "shift" ? "Shift-click" : "Alt-click";
    struct Entry {
        const char* action;
        std::string description;
    };
    const std::vector<Entry> entries = {
        {"command-center", "Everything: tabs, history, commands"},
        {"new-tab", "A new tab"},
        {"hide-column", "Hide the column; it slides back at the edge"},
        {nullptr, "Glance at a link"},
        {"split-view", "Split View"},
        {"toggle-ai-panel", aiOn ? "Ask AI, or hand it a task" : "AI, whenever you turn it on in Settings"},
    };
    std::vector<WelcomeKeyRow> rows;
    for (const auto& entry : entries) {
        // A null action marks the glance row, which never goes through `keysFor`. With an empty
        // `keysFor` that row alone remains.
        std::string keys = entry.action ? (keysFor ? keysFor(entry.action) : std::string()) : glance;
        if (!keys.empty())
            rows.push_back({std::move(keys), entry.description});
    }
    return rows;
}

} // namespace vimek
