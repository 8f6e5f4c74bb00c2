#include "app/TabCommands.h"

#include "model/Browser.h"
#include "tab/TypedText.h"
#include "model/Overlay.h"

#include <glib.h>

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

TabRecord freshRecord(Browser& browser, std::string url)
{
    TabRecord r;
    r.space = browser.activeSpaceID();
    r.url = std::move(url);
    r.lastActive = browser.time().now();
    return r;
}

} // namespace

void openTabForURL(Browser& browser, const std::string& url) { openAndSelect(browser, freshRecord(browser, url)); }

void newTabCommand(Browser& browser)
{
    std::string choice = browser.settings().stringValue("newTabPage", "start");
    if (choice == "blank") {
        openAndSelect(browser, freshRecord(browser, ""));
        browser.setOverlay(Overlay{PaletteMode::Address});
        return;
    }
    if (choice == "url") {
        auto address = urlForInput(browser.settings().stringValue("homepage", ""));
        if (address) {
            openAndSelect(browser, freshRecord(browser, *address));
            return;
        }
    }
    browser.setOverlay(Overlay{PaletteMode::NewTab});
}

void restoreClosedTab(Browser& browser)
{
    auto taken = browser.takeLastClosed();
    if (!taken)
        return;
    const TabRecord& old = *taken;

    bool spaceExists = false;
    for (auto& s : browser.spaces())
        spaceExists = spaceExists || s.id == old.space;
    TabRecord r = freshRecord(browser, "");
    r.space = spaceExists ? old.space : browser.activeSpaceID();
    // Only an address that still parses comes back; anything else reopens empty.
    if (g_uri_is_valid(old.url.c_str(), G_URI_FLAGS_NONE, nullptr))
        r.url = old.url;
    r.title = old.title;
    r.pinned = old.pinned;
    if (r.pinned)
        r.homeURL = r.url;
    openAndSelect(browser, std::move(r));
}

void closeTabCommand(Browser& browser)
{
    if (browser.overlay()) {
        browser.setOverlay(std::nullopt);
        return;
    }
    browser.closeTab();
}

} // namespace vimek
