/*
 * Checks which installed browser chooseOtherBrowser picks from a list of handlers, or that it
 * picks none.
 */
#include "app/OtherBrowser.h"
#include "model/DefaultBrowser.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(OtherBrowser, TheWellKnownBrowsersComeFirstAndThisOneNever)
{
    const OtherBrowser self{browserDesktopID, "Vimek"};
    const OtherBrowser firefox{"firefox-esr.desktop", "Firefox ESR"};
    const OtherBrowser chromium{"chromium.desktop", "Chromium"};
    const OtherBrowser epiphany{"org.gnome.Epiphany.desktop", "Web"};
    // Position in the list doesn't decide: Chromium wins from last place, and Web is taken when no
    // better-known browser is listed. Our own entry is passed over, so a list with nothing else
    // gives nullopt.
    struct {
        std::vector<OtherBrowser> handlers;
        std::optional<std::string> chosen;
    } const cases[] = {
        {{self, epiphany, firefox, chromium}, "chromium.desktop"},
        {{epiphany, firefox}, "firefox-esr.desktop"},
        {{self, epiphany}, "org.gnome.Epiphany.desktop"},
        {{self}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto chosen = chooseOtherBrowser(c.handlers);
        EXPECT_EQ(chosen ? std::optional<std::string>(chosen->id) : std::nullopt, c.chosen);
    }
}
