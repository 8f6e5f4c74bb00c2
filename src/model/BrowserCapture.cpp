/*
 * Takes a picture of the active tab's page, either an area chosen on an overlay or the whole page.
 * Both ways end in captureTaken, which fills the clipboard and keeps the image as the capture
 * result. The work spans several callbacks, so they hold the browser weakly, and those that still
 * need the page look it up again instead of keeping a pointer.
 */
#include "model/Browser.h"

#include "model/Clipboard.h"
#include "sitetools/capture/CapturePlan.h"
#include "tab/PageScripts.h"

namespace vimek {

namespace {

constexpr const char* noPage = "Open a page to capture first.";
constexpr const char* capturingWholePage = "Capturing the whole page…";

// Null when there is no active tab, its page is not made or the page is in no window. The answer
// holds only for the moment of the call.
Page* capturablePage(const Browser& b)
{
    Tab* tab = b.activeTab();
    Page* page = tab ? tab->page() : nullptr;
    return page && page->isInWindow() ? page : nullptr;
}

} // namespace

void Browser::captureArea()
{
    if (!capturablePage(*this)) {
        showToast(noPage);
        return;
    }
    if (m_captureOverlay)
        return;
    m_captureOverlay = true;
    m_changedSignal.emit();
}

void Browser::finishCaptureArea(CaptureEnd end, double x, double y, double width, double height)
{
    // A second end for the same overlay stops here, so one overlay leads to at most one capture.
    if (!m_captureOverlay)
        return;
    m_captureOverlay = false;
    m_changedSignal.emit();
    focusActivePage();
    if (end == CaptureEnd::Cancel)
        return;
    if (end == CaptureEnd::WholePage) {
        captureFullPage();
        return;
    }
    // Taken on the next turn, once the overlay is off the screen.
    std::weak_ptr<Browser> weak = weak_from_this();
    // The page is looked up when the turn comes: if none can be captured by then, the capture ends
    // silently.
    m_captureWork = time().after(0, [weak, x, y, width, height] {
        auto self = weak.lock();
        Page* page = self ? capturablePage(*self) : nullptr;
        if (!page)
            return;
        page->snapshotArea(x, y, width, height, [weak](std::shared_ptr<PageImage> image) {
            if (auto self = weak.lock())
                self->captureTaken(std::move(image), "Couldn't capture that area.");
        });
    });
}

void Browser::captureFullPage()
{
    Page* page = capturablePage(*this);
    if (!page) {
        showToast(noPage);
        return;
    }
    showToast(capturingWholePage);
    std::weak_ptr<Browser> weak = weak_from_this();
    // Measured in the browser's own world: the page's scripts cannot change the answer.
    page->evaluateScript(captureMeasureScript(), ScriptWorld::named(agentWorldName), [weak](std::optional<nlohmann::json> size) {
        auto self = weak.lock();
        Page* page = self ? capturablePage(*self) : nullptr;
        if (!page)
            return;
        auto plan = planFromMeasure(size);
        if (!plan) {
            self->showToast("Couldn't capture this page.");
            return;
        }
        page->snapshotPage(plan->width, plan->height, plan->scale, plan->fromTiles, [weak](std::shared_ptr<PageImage> image) {
            if (auto self = weak.lock())
                self->captureTaken(std::move(image), "Couldn't capture this page.");
        });
    });
}

void Browser::captureTaken(std::shared_ptr<PageImage> image, const char* failure)
{
    // An image of 800 by 0 counts as failed, like a null one: the clipboard and any earlier result
    // stay untouched.
    if (!image || image->width() < 1 || image->height() < 1) {
        showToast(failure);
        return;
    }
    // Without a clipboard service the picture is still kept and published.
    if (m_services.clipboard)
        m_services.clipboard->setImage(*image);
    // The card that shows the picture says the rest; the wait's message goes with it.
    if (m_toast == capturingWholePage)
        dismissToast();
    m_captureResult = std::move(image);
    m_changedSignal.emit();
}

void Browser::dismissCapture()
{
    if (!m_captureResult)
        return;
    m_captureResult.reset();
    m_changedSignal.emit();
}

} // namespace vimek
