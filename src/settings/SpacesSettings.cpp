/*
 * Passes the page's edits to the browser and reads its counts. The setters each give updateSpace a
 * function that changes one field of the space it is handed, so finding the space is left to the
 * browser.
 */
#include "settings/SpacesSettings.h"

#include "model/Browser.h"
#include "model/RGB.h"

#include <algorithm>

namespace vimek::spaces_page {

std::string tabCountText(const Browser& browser, const Uuid& space)
{
    auto count = std::count_if(browser.tabs().begin(), browser.tabs().end(),
        [&](const auto& tab) { return tab->record().space == space; });
    // Only exactly one is singular, so an empty space reads "0 tabs".
    return std::to_string(count) + (count == 1 ? " tab" : " tabs");
}

bool offersDelete(const Browser& browser) { return browser.spaces().size() >= 2; }

void rename(Browser& browser, const Uuid& space, const std::string& name)
{
    browser.updateSpace(space, [&](Space& s) { s.name = name; });
}

void setIcon(Browser& browser, const Uuid& space, const std::string& icon)
{
    browser.updateSpace(space, [&](Space& s) { s.icon = icon; });
}

void setColor(Browser& browser, const Uuid& space, double red, double green, double blue)
{
    const std::string hex = RGB{red, green, blue}.hex();
    browser.updateSpace(space, [&](Space& s) { s.color = hex; });
}

void setOwnSignIns(Browser& browser, const Uuid& space, bool own)
{
    browser.updateSpace(space, [&](Space& s) { s.separateProfile = own; });
}

// The number comes from the count, not from names in use: with two spaces it is "Space 3",
// whatever they are called.
void addSpace(Browser& browser) { browser.addSpace("Space " + std::to_string(browser.spaces().size() + 1)); }

} // namespace vimek::spaces_page
