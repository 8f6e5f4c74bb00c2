/*
 * Builds the welcome tour's view by filling a set of hooks with closures over the application
 * parts given at construction. The hooks hold copies of the pointers and callbacks rather than the
 * wiring object itself, so the tour can run after it is gone, but the services and site tools
 * behind the pointers must outlive the view. Bookmarks come from the shared store, and key texts
 * from the main menu.
 */
#include "app/gtk/WelcomeWiring.h"

#include "app/InstalledFiles.h"
#include "app/MainMenu.h"
#include "app/OtherBrowserImport.h"
#include "app/gtk/ServiceWiring.h"
#include "app/gtk/SiteToolWiring.h"
#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "model/DefaultBrowser.h"
#include "settings/AboutSettings.h"
#include "settings/welcome/gtk/WelcomeView.h"
#include "ui/KeyText.h"

namespace vimek::gtk {

WelcomeWiring::WelcomeWiring(Parts parts)
    : m_parts(std::move(parts))
{
}

std::string WelcomeWiring::menuKeys(const std::string& action)
{
    // The first match in menu order wins, and only its first key is shown. Items with a target are
    // skipped, since one action can stand there several times with different targets.
    for (const auto& menu : mainMenu())
        for (const auto& section : menu.sections)
            for (const auto& item : section)
                if (item.action == action && !item.target && !item.keys.empty())
                    return keyText(item.keys.front());
    return {};
}

Gtk::Widget* WelcomeWiring::makeTour(Browser& window)
{
    WelcomeHooks hooks;
    hooks.tour.frontBrowser = m_parts.frontBrowser;
    hooks.tour.isDefaultBrowser = [] { return isDefaultBrowser(); };
    // The closure may run after the window has closed, so it must not keep the browser alive or
    // hold a bare reference.
    std::weak_ptr<Browser> weak = window.weak_from_this();
    hooks.tour.done = [weak] {
        auto browser = weak.lock();
        if (!browser)
            return;
        if (browser->tabs().empty()) {
            browser->setPage(std::nullopt);
            browser->setOverlay(Overlay{PaletteMode::NewTab});
        } else {
            browser->closeSettings();
        }
    };
    ServiceWiring* services = m_parts.services;
    hooks.agentServer = {[services] { services->agentServer().start(); }, [services] { services->agentServer().stop(); }};
    SiteToolWiring* siteTools = m_parts.siteTools;
    auto reload = m_parts.reloadBlockers;
    hooks.applyPrivacyMode = [siteTools, reload](const std::string& id) { siteTools->applyPrivacyMode(id, reload); };
    hooks.makeDefaultBrowser = m_parts.makeDefaultBrowser;
    hooks.keysFor = [](const std::string& action) { return menuKeys(action); };
    auto front = m_parts.frontBrowser;
    hooks.bringOver = [front](const WelcomeSource& source) -> std::optional<ImportOutcome> {
        // The front window is looked up when the import starts, not when the tour is made; without
        // one there is no outcome.
        Browser* browser = front ? front() : nullptr;
        if (!browser)
            return std::nullopt;
        if (source.kind == WelcomeSource::Kind::Arc)
            return bringArcOver(*browser, importRoot());
        if (source.browser)
            return importOtherBrowserBookmarks(*browser, *source.browser, Bookmarks::shared(), importRoot());
        return std::nullopt;
    };
    hooks.bookmarks = []() -> Bookmarks& { return Bookmarks::shared(); };
    hooks.importRoot = importRoot();
    hooks.measureSize = [](std::function<void(double)> done) { about::sizeOnDiskOnce(installedFiles(), std::move(done)); };
    // The managed widget is owned by the container it is added to. The settings pointer is
    // dereferenced here, so it must be set.
    return Gtk::make_managed<WelcomeView>(*m_parts.settings, std::move(hooks));
}

} // namespace vimek::gtk
