#include "model/Browser.h"

#include "sitetools/page/FindStats.h"
#include "tab/PageScripts.h"

namespace vimek {

// The find bar's state is the window's own and never saved, so its changes only redraw.

void Browser::setFindOpen(bool open)
{
    if (m_findOpen == open)
        return;
    m_findOpen = open;
    m_changedSignal.emit();
}

void Browser::openFind()
{
    setFindOpen(true);
    m_findFocusRequested.emit();
}

void Browser::setFindText(const std::string& text)
{
    if (m_findText == text)
        return;
    m_findText = text;
    if (text.empty())
        m_findMiss = false;
    m_changedSignal.emit();
}

void Browser::findInPage(bool backwards)
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page || m_findText.empty())
        return;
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
        FindStats::shared().clear();
        return;
    }
    // The counter runs in the browser's own world: the page's scripts can neither see it
    // nor change what it answers by redefining the functions it calls.
    std::weak_ptr<Browser> weak = weak_from_this();
    std::string query = m_findText;
    page->evaluateScript(findCountScript(query), ScriptWorld::named(agentWorldName),
        [weak, query, backwards](std::optional<nlohmann::json> answer) {
            if (!weak.lock() || !answer || !answer->is_array() || answer->size() != 2)
                return;
            const auto& total = (*answer)[0];
            const auto& index = (*answer)[1];
            if (!total.is_number_integer() || !index.is_number_integer())
                return;
            auto t = total.get<long long>();
            auto i = index.get<long long>();
            if (t < 1 || t > 1'000'000'000 || i < 0 || i > t)
                return;
            FindStats::shared().update(query, static_cast<int>(t), static_cast<int>(i), backwards);
        });
}

} // namespace vimek
