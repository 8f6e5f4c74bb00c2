#pragma once

#include "sitetools/routing/Routing.h"
#include "sitetools/routing/RoutingPanelModel.h"

namespace vimek::gtk {

// Opens the floating "Air Traffic Control" panel (480 × 460) on `routing`, or brings it to
// the front with its content made afresh from `choices`.
void openRoutingPanel(Routing& routing, RoutingChoices choices);

} // namespace vimek::gtk
