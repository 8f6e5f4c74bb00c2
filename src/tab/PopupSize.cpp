#include "tab/PopupSize.h"

#include <algorithm>

namespace vimek {

namespace {

constexpr int smallest[] = {240, 160};
// The strip of the work area a popup always leaves free on each side, so that the windows
// behind it and the desktop's own bars stay in sight.
constexpr int margin = 48;
// A screen whose work area is not known is taken to be a small laptop's.
constexpr int unknownArea[] = {1280, 800};

int fit(int asked, int area, int least, int fallback)
{
    int most = std::max(least, (area > 0 ? area : fallback) - 2 * margin);
    return std::clamp(asked, least, most);
}

} // namespace

PopupSize fitPopupSize(PopupSize asked, PopupSize area)
{
    return {fit(asked.width, area.width, smallest[0], unknownArea[0]),
        fit(asked.height, area.height, smallest[1], unknownArea[1])};
}

} // namespace vimek
