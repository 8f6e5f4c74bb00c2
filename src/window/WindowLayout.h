#pragma once

#include <string>

namespace vimek {

class Settings;

// Where a window shows its tabs: in the sidebar column or in the strip above the page.
enum class TabsPlacement { Side, Top };

// How the root view arranges one window, worked out from the appearance settings alone so
// that every window shows the same arrangement and follows a change at once.
struct WindowLayout {
    static constexpr int foldedColumnWidth = 76;
    static constexpr double defaultColumnWidth = 248;
    static constexpr int edgeStripWidth = 8;
    // The assistant panel right of the page.
    static constexpr int sidePanelWidth = 360;
    // The least it narrows to in a window too narrow for it beside the page.
    static constexpr int sidePanelLeastWidth = 320;
    static constexpr int sidePanelMargin = 6;

    TabsPlacement tabs = TabsPlacement::Side;
    // The column stands in the row beside the page area...
    bool columnInRow = true;
    // ...or hides, and slides in over the page when the pointer touches the left edge.
    bool columnAutoHides = false;
    int columnWidth = 248;
    // The page area's margins (the header above it takes the place of a top margin).
    int pageMarginStart = 0;
    int pageMarginEnd = 6;
    int pageMarginBottom = 6;

    // "top" puts the tabs on top; any other value, empty or unknown, gives the column.
    static WindowLayout from(const std::string& layout, bool folded, bool autoHide, double width);
    static WindowLayout fromSettings(const Settings& settings);

    bool operator==(const WindowLayout&) const = default;
};

} // namespace vimek
