#pragma once

#include "sitetools/routing/Routing.h"
#include "sitetools/routing/RoutingPanelModel.h"

#include <gtkmm/widget.h>

namespace vimek::gtk {

// What the "Air Traffic Control" panel shows of `routing`, made afresh from `choices` each
// time it opens.
Gtk::Widget* routingPanelContent(Routing& routing, RoutingChoices choices);

} // namespace vimek::gtk
