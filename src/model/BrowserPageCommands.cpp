#include "model/Browser.h"

#include "model/PageZoom.h"
#include "platform/HostNames.h"
#include "platform/Settings.h"

namespace vimek {

void Browser::zoomPage(int step, bool reset)
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    const double zoom = reset ? 1.0 : steppedZoom(page->zoom(), step);
    page->setZoom(zoom);
    const std::string host = displayHost(tab->record().url);
    // A private window leaves no trace of the sites it visited: the zoom applies to the
    // page but is not remembered for its site.
    if (!isPrivate() && !host.empty()) {
        auto table = settings().value("siteZoom").value_or(json::Json::object());
        if (!table.is_object())
            table = json::Json::object();
        if (zoom == 1.0)
            table.erase(host);
        else
            table[host] = zoom;
        settings().set("siteZoom", table);
    }
    showToast(zoomToast(zoom, host));
}

} // namespace vimek
