// The history visit of each page a tab shows, with the title the page gives itself, and
// the site icon its tab shows.
#include "tab/TabNavigation.h"

#include "platform/HostNames.h"
#include "tab/PageScripts.h"
#include "tab/Tab.h"
#include "tab/TitleRules.h"

namespace vimek {

void TabNavigation::recordVisit()
{
    auto window = host();
    const auto& url = m_tab.record().url;
    // The page's own title, not the record's: the record keeps the last page's title until
    // the new page names itself, and the visit must never carry the page before's title.
    if (!window->isPrivateWindow()) {
        window->recordVisit(url, cleanTitle(m_page->title()));
        m_visitURL = url;
    }
}

void TabNavigation::titleChanged()
{
    // Only the page the visit was recorded for: a title that arrives once the next page
    // has committed belongs to that page, whose own visit comes when it finishes.
    auto window = host();
    if (!window || !m_page || !m_visitURL || m_tab.record().url != *m_visitURL)
        return;
    auto title = cleanTitle(m_page->title());
    if (!title.empty())
        window->visitTitled(*m_visitURL, title);
}

void TabNavigation::fetchIcon()
{
    auto site = displayHost(m_tab.record().url);
    if (site.empty())
        return;
    std::weak_ptr<int> alive = m_alive;
    // Read in the browser's own world: the page cannot change how the script runs, only
    // what the DOM says, and that answer is checked.
    m_page->evaluateScript(pagescripts::iconQuery(), ScriptWorld::named(linksWorldName),
        [this, alive, site](std::optional<nlohmann::json> answer) {
            if (!alive.lock() || !answer || !answer->is_string())
                return;
            auto window = host();
            if (!window)
                return;
            window->fetchSiteIcon(site, answer->get<std::string>(), [this, alive, site](FaviconImagePtr icon) {
                // An icon that comes after the tab went to another site is not this page's.
                if (icon && alive.lock() && displayHost(m_tab.record().url) == site)
                    m_tab.setFavicon(std::move(icon));
            });
        });
}

} // namespace vimek
