/*
 * Decides when a dragged tab may be dropped beside the page and carries out the drop, reading and
 * finally clearing the browser's one dragged tab.
 */
#include "window/SplitDrop.h"

namespace vimek {

bool splitDropZonesShown(const Browser& browser)
{
    const auto& dragged = browser.draggingTab();
    if (!dragged)
        return false;
    const Tab* current = browser.activeTab();
    return !current || current->id() != *dragged || browser.isShowingSplit();
}

void dropTabOnPage(Browser& browser, const Uuid& tabID, Side side)
{
    if (Tab* tab = browser.tab(tabID))
        browser.openSplit(*tab, side);
    browser.setDraggingTab(std::nullopt);
}

} // namespace vimek
