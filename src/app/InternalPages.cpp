/*
 * Puts one of the browser's own pages into a window.
 */
#include "app/InternalPages.h"

#include "model/Browser.h"

namespace vimek {

InternalPages::InternalPages(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

void InternalPages::showInternalPage(const InternalPage& page)
{
    // A hook may be unset; with neither a front window nor a way to open one, the request is
    // dropped.
    Browser* window = m_hooks.frontBrowser ? m_hooks.frontBrowser() : nullptr;
    if (!window && m_hooks.openWindow)
        window = &m_hooks.openWindow();
    if (!window)
        return;
    if (m_hooks.present)
        m_hooks.present(*window);
    window->setOverlay(std::nullopt);
    window->setPage(page);
}

} // namespace vimek
