#include "window/WindowLayout.h"

#include "platform/Settings.h"

#include <algorithm>
#include <cmath>

namespace vimek {

namespace {

// A width typed into the settings file by hand may be anything; the column stays usable
// between these bounds and a value that is no number at all gives the default.
constexpr double narrowestColumn = 120;
constexpr double widestColumn = 640;

int usableWidth(double width)
{
    if (!std::isfinite(width))
        width = WindowLayout::defaultColumnWidth;
    return static_cast<int>(std::lround(std::clamp(width, narrowestColumn, widestColumn)));
}

} // namespace

WindowLayout WindowLayout::from(const std::string& layout, bool folded, bool autoHide, double width)
{
    WindowLayout l;
    l.columnWidth = folded ? foldedColumnWidth : usableWidth(width);
    if (layout == "top") {
        // Auto-hide belongs to the column; with the tabs on top it has no effect.
        l.tabs = TabsPlacement::Top;
        l.columnInRow = false;
        l.columnAutoHides = false;
        l.pageMarginStart = 6;
        return l;
    }
    l.columnInRow = !autoHide;
    l.columnAutoHides = autoHide;
    l.pageMarginStart = autoHide ? 6 : 0;
    return l;
}

WindowLayout WindowLayout::fromSettings(const Settings& settings)
{
    double width = defaultColumnWidth;
    auto value = settings.value("columnWidth");
    if (value && value->is_number())
        width = value->get<double>();
    return from(settings.stringValue("layout", "side"), settings.boolValue("folded", false),
        settings.boolValue("autoHideColumn", false), width);
}

} // namespace vimek
