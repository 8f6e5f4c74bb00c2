#include "sitetools/routing/gtk/RoutingPanel.h"

#include "sitetools/routing/gtk/RoutingView.h"
#include "ui/gtk/FloatingPanels.h"

namespace vimek::gtk {

void openRoutingPanel(Routing& routing, RoutingChoices choices)
{
    showFloatingPanel("atc", "Air Traffic Control", 480, 460, Gtk::make_managed<RoutingView>(routing, std::move(choices)));
}

} // namespace vimek::gtk
