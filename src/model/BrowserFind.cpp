#include "model/Browser.h"

#include <utility>

#include "tab/PageScripts.h"

namespace vimek {

// The find bar's state is the window's own and never saved, so its changes only redraw.

void Browser::setFindOpen(bool open)
{
    if (m_findOpen == open)
        return;
    m_findOpen = open;
    // Closing the bar ends the search: no match stays highlighted behind it.
    if (!open)
        endFindInPage();
    m_changedSignal.emit();
}

void Browser::endFindInPage()
{
    if (auto id = std::exchange(m_findTab, std::nullopt))
        if (Tab* searched = tab(*id); searched && searched->page())
            searched->page()->endFind();
    m_findStats.clear();
}

std::pair<int, int> Browser::findCounter() const
{
    const Tab* current = activeTab();
    if (!current || !m_findTab || *m_findTab != current->id())
        return {0, 0};
    return {m_findStats.index(), m_findStats.total()};
}

void Browser::openFind()
{
    // Reopened with the query it kept, the bar searches it again, as closing ended the
    // search: the current tab's matches show and are counted from the first.
    bool reopened = !m_findOpen;
    setFindOpen(true);
    m_findFocusRequested.emit();
    if (reopened && !m_findText.empty())
        findInPage(false);
}

void Browser::setFindText(const std::string& text)
{
    if (m_findText == text)
        return;
    m_findText = text;
    if (text.empty()) {
        m_findMiss = false;
        endFindInPage();
    }
    m_changedSignal.emit();
}

void Browser::findInPage(bool backwards)
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page || m_findText.empty())
        return;
    // Each tab counts its own search: one in another tab starts afresh, and the tab
    // searched before keeps no highlights.
    if (m_findTab != tab->id()) {
        endFindInPage();
        m_findTab = tab->id();
    }
    std::weak_ptr<Browser> weak = weak_from_this();
    page->find(m_findText, backwards, [weak, backwards](bool found) {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->m_findMiss != !found) {
            self->m_findMiss = !found;
            self->m_changedSignal.emit();
        }
        self->countMatches(found, backwards);
    });
}

void Browser::countMatches(bool found, bool backwards)
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!found || !page) {
        m_findStats.clear();
        return;
    }
    // The counter runs in the browser's own world: the page's scripts can neither see it
    // nor change what it answers by redefining the functions it calls.
    std::weak_ptr<Browser> weak = weak_from_this();
    std::string query = m_findText;
    Uuid searched = tab->id();
    page->evaluateScript(findCountScript(query), ScriptWorld::named(agentWorldName),
        [weak, query, backwards, searched](std::optional<nlohmann::json> answer) {
            auto self = weak.lock();
            if (!self || self->m_findTab != searched || !answer || !answer->is_array() || answer->size() != 2)
                return;
            const auto& total = (*answer)[0];
            const auto& index = (*answer)[1];
            if (!total.is_number_integer() || !index.is_number_integer())
                return;
            auto t = total.get<long long>();
            auto i = index.get<long long>();
            // An answer that is no count leaves the counter as it was, unless it stands for
            // another query: a match the count cannot place shows no numbers rather than
            // those of the query before.
            if (t < 1 || t > 1'000'000'000 || i < 0 || i > t) {
                if (self->m_findStats.query() != query)
                    self->m_findStats.clear();
                return;
            }
            self->m_findStats.update(query, static_cast<int>(t), static_cast<int>(i), backwards);
        });
}

} // namespace vimek
