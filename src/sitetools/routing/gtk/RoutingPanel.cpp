/*
 * Builds the panel's content as a managed widget, so the parent it is put in frees it.
 */
#include "sitetools/routing/gtk/RoutingPanel.h"

#include "sitetools/routing/gtk/RoutingView.h"

namespace vimek::gtk {

Gtk::Widget* routingPanelContent(Routing& routing, RoutingChoices choices)
{
    return Gtk::make_managed<RoutingView>(routing, std::move(choices));
}

} // namespace vimek::gtk
