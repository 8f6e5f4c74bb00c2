// A page that cannot load: the browser's error page in its place, keeping the address, and
// the one step back to http for an address the browser itself made https.
#include "tab/TabNavigation.h"

#include "platform/HostNames.h"
#include "platform/MainLoopPost.h"
#include "platform/Settings.h"
#include "tab/ErrorPage.h"
#include "tab/HostPrefetch.h"
#include "tab/Tab.h"

#include <glib.h>

namespace vimek {

void TabNavigation::noteUpgradedToHttps(const std::string& url)
{
    m_upgradedToHttps.insert(url);
}

bool TabNavigation::isUpgradeOf(const std::string& typed, const std::string& url)
{
    // The text named no scheme and the address is the text itself made https: its host is
    // the host the text starts with. A search or a site shortcut also comes out as https,
    // but for another host, and must never be retried in the clear.
    std::string text = typed;
    auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos || text.find("://") != std::string::npos || !url.starts_with("https://"))
        return false;
    text = text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
    auto typedHost = hostOfAddress("https://" + text);
    auto host = hostOfAddress(url);
    return typedHost && host && g_ascii_strcasecmp(typedHost->c_str(), host->c_str()) == 0;
}

void TabNavigation::failBeforeCommit(const PageLoadError& error)
{
    auto window = host();
    if (!window || !m_page)
        return;
    const auto& settings = window->tabSettings();
    if (error.failingURL && (error.kind == PageLoadFailure::TimedOut || error.kind == PageLoadFailure::CannotConnect)
        && settings.boolValue("httpsFirst", true) && m_upgradedToHttps.erase(*error.failingURL)) {
        // Only an address the browser itself made https goes back to http, and only once:
        // an https address that the user or a page chose never quietly loses its security.
        if (auto http = httpVersionOf(*error.failingURL)) {
            m_tab.navigate(*http);
            return;
        }
    }
    if (error.kind == PageLoadFailure::Cancelled || error.kind == PageLoadFailure::Interrupted)
        return;
    std::string failing = error.failingURL && !error.failingURL->empty() ? *error.failingURL : m_tab.record().url;
    std::optional<std::string> offer;
    if (error.kind == PageLoadFailure::InsecureConnection)
        offer = httpVersionOf(failing);
    m_errorPageLoading = true;
    // Shown in place of the failing address, so the tab (and the session) keeps it.
    m_page->loadAlternateHTML(errorPageHTML(error.description, failing, offer), failing);
}

void TabNavigation::showRestrictedPortError(const std::string& url)
{
    std::weak_ptr<int> alive = m_alive;
    postToMainLoop([this, alive, url] {
        if (!alive.lock() || !m_page)
            return;
        m_errorPageLoading = true;
        m_page->loadAlternateHTML(errorPageHTML("Vimek doesn't open addresses on this port: it belongs to another kind "
                                                "of service, such as mail, which a page could misuse through it.",
                                      url, std::nullopt),
            url);
    });
}

} // namespace vimek
