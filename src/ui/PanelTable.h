#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vimek {

// One of the browser's floating tool panels: the key it is kept under for the whole run,
// its title, and the size it first opens at (points).
struct PanelEntry {
    std::string key;
    std::string title;
    int width = 0;
    int height = 0;
    friend bool operator==(const PanelEntry&, const PanelEntry&) = default;
};

// The panel kept under `key` with its title and first size; none for a key the browser
// has no panel for. The panels of a site ("boost", "perms") name the site after " · ".
std::optional<PanelEntry> panelEntry(const std::string& key, const std::string& site = {});

// "Close Tabs I'm Done With" grows with the tabs it proposes, up to 560 points.
int closeDonePanelHeight(std::size_t proposedTabs);
// The tallest the close-done panel grows to show all of its rows.
constexpr int closeDonePanelMostHeight = 560;
// "Tidy Tabs" grows with its groups and the tabs they hold, up to 600 points.
int tidyPanelHeight(std::size_t groups, std::size_t tabs);
// The tallest the tidy panel grows to show its whole list.
constexpr int tidyPanelMostHeight = 600;

} // namespace vimek
