/*
 * Carries out commands on the active tab's page: zooming, copying its link or picture, saving and
 * printing. The commands look up the active tab when called and, apart from copying the link, need
 * it to have a page. Archives and whole-page PDFs are written under a temporary name first and put
 * in place once finished. Callbacks that run later hold the window through a weak pointer, so a
 * closed window simply gets no toast.
 */
#include "model/Browser.h"

#include "model/PageZoom.h"
#include "model/SavedPageNames.h"
#include "platform/Paths.h"
#include "platform/HostNames.h"
#include "platform/Settings.h"

namespace vimek {

namespace {

// The folder from the services wins when one is set; the platform's downloads directory is the
// fallback.
std::filesystem::path savedPagesFolder(const BrowserServices& services)
{
    return services.downloadsFolder ? services.downloadsFolder() : paths::downloadsDirectory();
}

// Writes the archive beside `chosen` under a hidden name and then puts it in place, so a
// failed save never leaves half a file where the user looks for it. The chooser has
// already asked whether an existing file may be replaced.
void writeArchive(Page& page, const std::filesystem::path& chosen, std::weak_ptr<Browser> weak)
{
    // A bare name such as "page.mhtml" has an empty parent path, so "." stands in for the folder.
    const std::filesystem::path folder = chosen.has_parent_path() ? chosen.parent_path() : std::filesystem::path(".");
    const std::filesystem::path written = temporarySavePath(folder, ".mhtml");
    page.saveArchive(written.string(), [weak, written, chosen](std::optional<std::string> error) {
        std::error_code failure;
        if (!error) {
            // Both paths share a folder, so the rename needs no copy between file systems. Its
            // failure arrives as a value and joins the engine's own error below.
            std::filesystem::rename(written, chosen, failure);
            if (failure)
                error = failure.message();
        }
        if (error) {
            std::error_code ignored;
            // The leftover goes whichever step failed, and a failed removal is ignored so that the
            // first error is the one shown.
            std::filesystem::remove(written, ignored);
            // The engine names the file it was writing; the user knows the one they chose.
            for (auto at = error->find(written.string()); at != std::string::npos; at = error->find(written.string()))
                error->replace(at, written.string().size(), chosen.string());
        }
        // By now the file is in place or removed: a closed window loses only the toast.
        auto self = weak.lock();
        if (!self)
            return;
        self->showToast(error ? "Couldn't save: " + *error : "Saved " + chosen.filename().string());
    });
}

} // namespace

void Browser::zoomPage(int step, bool reset)
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    // A reset ignores the step and gives exactly 1.0, the value tested below when the table is
    // updated.
    const double zoom = reset ? 1.0 : steppedZoom(page->zoom(), step);
    page->setZoom(zoom);
    const std::string host = displayHost(tab->record().url);
    // A private window leaves no trace of the sites it visited: the zoom applies to the
    // page but is not remembered for its site.
    if (!isPrivate() && !host.empty()) {
        // A missing or malformed setting starts again as an empty object, so it can be indexed by
        // host.
        auto table = settings().value("siteZoom").value_or(json::Json::object());
        if (!table.is_object())
            table = json::Json::object();
        // 1.0 is kept as no entry at all: a host zoomed to 1.5 and then reset drops out of the
        // table.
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

void Browser::savePageAs()
{
    Tab* tab = activeTab();
    if (!tab || !tab->page() || !tab->record().url.starts_with("http")) {
        showToast("Open a web page to save it");
        return;
    }
    if (!m_services.chooseSavePath)
        return;
    const std::string name = savedPageName(tab->displayTitle(), displayHost(tab->record().url)) + ".mhtml";
    const std::filesystem::path folder = savedPagesFolder(m_services);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::weak_ptr<Browser> weak = weak_from_this();
    Uuid tabID = tab->id();
    // The chooser may answer after the tab has gone, so the tab is found again by its id. A
    // cancelled choice, a closed window or a closed tab writes nothing.
    m_services.chooseSavePath(*this, name, folder,
        [weak, tabID](std::optional<std::filesystem::path> chosen) {
            auto self = weak.lock();
            Tab* tab = self && chosen ? self->tab(tabID) : nullptr;
            if (Page* page = tab ? tab->page() : nullptr)
                writeArchive(*page, *chosen, weak);
        });
}

void Browser::printPage()
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    const std::string name = savedPageName(tab->displayTitle(), displayHost(tab->record().url));
    page->print(freeSavePath(savedPagesFolder(m_services), name, ".pdf").string());
}

void Browser::copyPagePicture()
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    std::weak_ptr<Browser> weak = weak_from_this();
    page->snapshot(0, [weak](std::shared_ptr<PageImage> image) {
        auto self = weak.lock();
        if (!self || !image || !self->m_services.clipboard)
            return;
        self->m_services.clipboard->setImage(*image);
        self->showToast("Copied a picture of the page");
    });
}

void Browser::capturePagePDF()
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    const std::filesystem::path folder = savedPagesFolder(m_services);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string name = savedPageName(tab->displayTitle(), displayHost(tab->record().url));
    const std::filesystem::path written = temporarySavePath(folder, ".pdf");
    std::weak_ptr<Browser> weak = weak_from_this();
    page->printToPDF(written.string(), [weak, written, folder, name](std::optional<std::string> error) {
        // Starts as a failure holding the engine's error, or an empty text that the successful
        // branch overwrites.
        std::expected<std::filesystem::path, std::string> placed = std::unexpected(error.value_or(""));
        if (error) {
            std::error_code ignored;
            std::filesystem::remove(written, ignored);
        } else {
            // Nobody was asked about replacing a file here, unlike in savePageAs. The name can
            // differ from the wanted one, so the toast takes it from the result.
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
