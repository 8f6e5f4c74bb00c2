#include "app/ExternalLinks.h"

#include "app/TabCommands.h"
#include "model/Browser.h"

namespace vimek {

ExternalLinks::ExternalLinks(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

void ExternalLinks::open(const std::vector<std::string>& urls)
{
    if (!m_ready) {
        m_pending.insert(m_pending.end(), urls.begin(), urls.end());
        return;
    }
    Browser* front = m_hooks.front();
    Browser& target = front ? *front : m_hooks.newWindow();
    // The "glance" and "little" choices of externalLinks need the peek and the mini
    // window; until a window offers them, every link becomes a tab, which is also what
    // "glance" does in a window without a current tab.
    for (auto& url : urls)
        if (!url.empty())
            openTabForURL(target, url);
    m_hooks.present(target);
}

void ExternalLinks::finishLaunching(Browser& first)
{
    m_ready = true;
    auto waiting = std::move(m_pending);
    m_pending.clear();
    for (auto& url : waiting)
        if (!url.empty())
            openTabForURL(first, url);
}

} // namespace vimek
