#include "app/ExternalLinks.h"

#include "app/TabCommands.h"
#include "model/Browser.h"
#include "platform/Settings.h"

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
    bool little = false;
    // "glance" shows the link in a peek over the current tab; a window without a current
    // tab has nothing to peek over, so the link becomes a tab there. "little" shows it in a
    // mini window beside the browser window, which stays as it is.
    for (auto& url : urls) {
        if (url.empty())
            continue;
        // A routing rule sends the link to its space before anything else decides.
        if (target.openRoutedLink(url))
            continue;
        const auto mode = target.settings().stringValue("externalLinks", "tab");
        if (mode == "little" && m_hooks.openLittle) {
            m_hooks.openLittle(target, url);
            little = true;
        } else if (mode == "glance" && target.activeTab())
            target.openPeek(url);
        else
            openTabForURL(target, url);
    }
    // A mini window comes forward by itself; the browser window stays where it was.
    if (!little)
        m_hooks.present(target);
}

void ExternalLinks::finishLaunching(Browser& first)
{
    m_ready = true;
    auto waiting = std::move(m_pending);
    m_pending.clear();
    for (auto& url : waiting)
        if (!url.empty() && !first.openRoutedLink(url))
            openTabForURL(first, url);
}

} // namespace vimek
