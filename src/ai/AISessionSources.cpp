#include "ai/AISession.h"

#include "ai/FindableQuote.h"
#include "model/Browser.h"
#include "platform/TimeSource.h"
#include "tab/Page.h"
#include "tab/Tab.h"

#include <algorithm>

namespace vimek {

// One citation being followed: the tab it waits for and the passage it then looks for.
struct AISession::SourceLook {
    Uuid tabID;
    std::string quote;
    int waits = 0;
    Timer timer;
};

void AISession::openSource(int number, const std::string& quote)
{
    auto* browser = window();
    if (!browser)
        return;
    Tab* tab = number >= 1 && static_cast<std::size_t>(number) <= m_sources.size()
        ? browser->tab(m_sources[static_cast<std::size_t>(number) - 1].tabID)
        : nullptr;
    if (!tab) {
        browser->showToast("That page isn't open any more.");
        return;
    }
    if (tab != browser->activeTab())
        browser->selectTab(*tab);
    auto look = std::make_shared<SourceLook>();
    look->tabID = tab->record().id;
    look->quote = quote;
    m_looks.push_back(look);
    lookForSource(look);
}

void AISession::endLook(const std::shared_ptr<SourceLook>& look)
{
    std::erase(m_looks, look);
}

void AISession::lookForSource(const std::shared_ptr<SourceLook>& look)
{
    auto* browser = window();
    Tab* tab = browser ? browser->tab(look->tabID) : nullptr;
    if (!tab) {
        endLook(look);
        return;
    }
    const bool ready = tab->page() && !tab->page()->isLoading() && !tab->loading();
    if (!ready && look->waits < loadWaits) {
        ++look->waits;
        look->timer = browser->time().after(0.1, [this, weak = std::weak_ptr(look)] {
            if (auto look = weak.lock())
                lookForSource(look);
        });
        return;
    }
    // The page settles a moment after loading before its text is searched.
    look->timer = browser->time().after(0.15, [this, weak = std::weak_ptr(look)] {
        if (auto look = weak.lock())
            searchSource(look);
    });
}

void AISession::searchSource(const std::shared_ptr<SourceLook>& look)
{
    auto* browser = window();
    Tab* tab = browser ? browser->tab(look->tabID) : nullptr;
    if (!tab || !tab->page()) {
        if (browser && tab && !look->quote.empty())
            browser->showToast("Opened the page; that exact passage has changed.");
        endLook(look);
        return;
    }
    findableQuote(*tab->page(), look->quote, [self = weak_from_this(), look](std::optional<std::string> found) {
        auto session = self.lock();
        if (!session)
            return;
        auto* browser = session->window();
        Tab* tab = browser ? browser->tab(look->tabID) : nullptr;
        if (tab && found && tab == browser->activeTab()) {
            // The window's find bar opens with the passage and finds it, so the user sees
            // where it is, how often it occurs, and can step on from there.
            browser->setFindText(*found);
            browser->setFindOpen(true);
            browser->findInPage(false);
        } else if (tab && found && tab->page()) {
            // The user has moved to another tab meanwhile: the passage is left selected in
            // its own tab, which scrolls to it, without taking over the find bar here.
            tab->page()->evaluateScript(findScript(*found, true), ScriptWorld::named("vimek-agent"), {});
        } else if (tab && !look->quote.empty()) {
            browser->showToast("Opened the page; that exact passage has changed.");
        }
        session->endLook(look);
    });
}

} // namespace vimek
