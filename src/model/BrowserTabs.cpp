// Finding, adding, opening, selecting and closing the window's tabs.
#include "model/Browser.h"

namespace vimek {

Tab& Browser::openTab(std::unique_ptr<Tab> tab, const Tab* after)
{
    Tab& placed = *tab;
    if (settings().stringValue("newTabPosition", "next") != "end" && after && !tab->record().pinned) {
        for (auto it = m_tabs.begin(); it != m_tabs.end(); ++it) {
            if ((*it)->id() == after->id()) {
                m_tabs.insert(it + 1, std::move(tab));
                return placed;
            }
        }
    }
    m_tabs.push_back(std::move(tab));
    return placed;
}

} // namespace vimek
