/*
 * Holds the fixed list of tool panels and the height rules of the two that grow with their
 * content. panelEntry searches the list by key and builds the title; the height functions start
 * from the same 200 and 170 points as the list's "closedone" and "tidy" rows, so these must change
 * together.
 */
#include "ui/PanelTable.h"

#include <algorithm>
#include <array>

namespace vimek {

namespace {

struct Row {
    const char* key;
    const char* title;
    int width;
    int height;
    bool site;
};

// Heights of the panels whose content decides them are those of an empty proposal here.
constexpr std::array<Row, 8> rows {{
    {"downloads", "Downloads", 460, 440, false},
    {"atc", "Air Traffic Control", 480, 460, false},
    {"privacy", "Privacy Report", 420, 560, false},
    {"agentlog", "Agent Runs", 460, 520, false},
    {"closedone", "Close Tabs I'm Done With", 440, 200, false},
    {"tidy", "Tidy Tabs", 420, 170, false},
    {"boost", "Boost", 400, 600, true},
    {"perms", "Permissions", 340, 330, true},
}};

} // namespace

std::optional<PanelEntry> panelEntry(const std::string& key, const std::string& site)
{
    for (const auto& row : rows) {
        if (key != row.key)
            continue;
        std::string title = row.title;
        if (row.site)
            title += " \u00B7 " + site;
        return PanelEntry{row.key, std::move(title), row.width, row.height};
    }
    return std::nullopt;
}

int closeDonePanelHeight(std::size_t proposedTabs)
{
    // Three tabs give 200 + 138 = 338, and eight or more reach the limit. The limit is applied
    // before narrowing to int.
    return static_cast<int>(std::min<std::size_t>(200 + 46 * proposedTabs, 560));
}

int tidyPanelHeight(std::size_t groups, std::size_t tabs)
{
    // Two groups with five tabs give 170 + 120 + 110 = 400.
    return static_cast<int>(std::min<std::size_t>(170 + 60 * groups + 22 * tabs, 600));
}

} // namespace vimek
