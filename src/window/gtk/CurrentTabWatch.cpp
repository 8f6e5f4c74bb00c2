#include "window/gtk/CurrentTabWatch.h"

#include "model/Browser.h"

namespace vimek::gtk {

CurrentTabWatch::CurrentTabWatch(Browser& browser, std::function<void()> update)
    : m_browser(browser)
    , m_update(std::move(update))
{
    m_browserChanged = m_browser.signalChanged().connect([this] {
        follow();
        m_update();
    });
    follow();
}

CurrentTabWatch::~CurrentTabWatch()
{
    m_browserChanged.disconnect();
    m_tabChanged.disconnect();
}

void CurrentTabWatch::follow()
{
    Tab* current = m_browser.activeTab();
    if (current == m_tab && m_tabChanged.connected())
        return;
    // A closed tab takes its signal with it; disconnecting a dead connection is harmless.
    m_tabChanged.disconnect();
    m_tab = current;
    if (current)
        m_tabChanged = current->changed().connect([this] { m_update(); });
}

} // namespace vimek::gtk
