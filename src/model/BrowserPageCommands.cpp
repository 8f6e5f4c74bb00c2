#include "model/Browser.h"

#include "model/PageZoom.h"
#include "model/SavedPageNames.h"
#include "platform/Paths.h"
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

void Browser::copyText(const std::string& text)
{
    if (m_services.clipboard)
        m_services.clipboard->setText(text);
}

void Browser::copyLink()
{
    Tab* tab = activeTab();
    if (!tab)
        return;
    const std::string url = tab->record().url;
    copyText(url);
    showToast("Copied " + url);
}

void Browser::capturePagePDF()
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    const std::filesystem::path folder
        = m_services.downloadsFolder ? m_services.downloadsFolder() : paths::downloadsDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string name = savedPageName(tab->displayTitle(), displayHost(tab->record().url));
    const std::filesystem::path written = temporarySavePath(folder, ".pdf");
    std::weak_ptr<Browser> weak = weak_from_this();
    page->printToPDF(written.string(), [weak, written, folder, name](std::optional<std::string> error) {
        std::expected<std::filesystem::path, std::string> placed = std::unexpected(error.value_or(""));
        if (error) {
            std::error_code ignored;
            std::filesystem::remove(written, ignored);
        } else {
            placed = placeWithoutReplacing(written, folder, name, ".pdf");
        }
        auto self = weak.lock();
        if (!self)
            return;
        if (placed)
            self->showToast("Saved the whole page to Downloads as " + placed->filename().string());
        else
            self->showToast("Couldn't save: " + placed.error());
    });
}

} // namespace vimek
