/*
 * Carries out the new-tab and close-tab commands and opens addresses in tabs. Tabs are added
 * through openAndSelect, which also clears the overlay, so a command that wants the palette over
 * its new tab must set it afterwards.
 */
#include "app/TabCommands.h"

#include "model/Browser.h"
#include "tab/TypedText.h"
#include "model/Overlay.h"

namespace vimek {

namespace {

// Open after the current tab, select, and mark the window changed: the one way every
// command here adds a tab.
void openAndSelect(Browser& browser, TabRecord record)
{
    Tab* after = browser.activeTab();
    Tab& placed = browser.openTab(browser.makeTab(std::move(record)), after);
    browser.setOverlay(std::nullopt);
    browser.selectTab(placed);
    browser.changed();
}

} // namespace

void openTabForURL(Browser& browser, const std::string& url) { openAndSelect(browser, browser.freshRecord(url)); }

void newTabCommand(Browser& browser)
{
    std::string choice = browser.settings().stringValue("newTabPage", "start");
    if (choice == "blank") {
        openAndSelect(browser, browser.freshRecord(""));
        browser.setOverlay(Overlay{PaletteMode::Address});
        return;
    }
    if (choice == "url") {
        // When the homepage gives no address, control falls through to the new-tab palette below.
        auto address = urlForInput(browser.settings().stringValue("homepage", ""));
        if (address) {
            openAndSelect(browser, browser.freshRecord(*address));
            return;
        }
    }
    browser.setOverlay(Overlay{PaletteMode::NewTab});
}

void closeTabCommand(Browser& browser)
{
    // With an overlay open the tab survives; it takes a second command to close it.
    if (browser.overlay()) {
        browser.setOverlay(std::nullopt);
        return;
    }
    browser.closeTab();
}

} // namespace vimek
