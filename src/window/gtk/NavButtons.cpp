/*
 * Keeps three toolbar buttons matched to the current tab. The tab watch is given update() as its
 * callback, which sets what can be pressed and records in m_stop whether the tab is loading. The
 * reload button's click handler reads that flag to choose between stopping and reloading.
 */
#include "window/gtk/NavButtons.h"

#include "model/Browser.h"

namespace vimek::gtk {

namespace {

template <typename Command>
void onCurrentPage(Browser& browser, Command command)
{
    if (Tab* tab = browser.activeTab())
        if (Page* page = tab->page())
            command(*page);
}

} // namespace

NavButtons::NavButtons(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 2)
    , m_browser(browser)
    , m_back("go-previous-symbolic", "Back (Ctrl+[)", [this] { onCurrentPage(m_browser, [](Page& p) { p.goBack(); }); })
    , m_forward("go-next-symbolic", "Forward (Ctrl+])", [this] { onCurrentPage(m_browser, [](Page& p) { p.goForward(); }); })
    , m_reload("view-refresh-symbolic", "Reload (Ctrl+R)", [this] {
        Tab* tab = m_browser.activeTab();
        if (!tab || !tab->page())
            return;
        // m_stop is the state the button last showed, so a click does what its icon says even if
        // loading has just ended.
        if (m_stop)
            tab->page()->stopLoading();
        else
            tab->reload();
    })
    , m_watch(browser, [this] { update(); })
{
    set_valign(Gtk::Align::CENTER);
    append(m_back);
    append(m_forward);
    append(m_reload);
    update();
}

void NavButtons::update()
{
    Tab* tab = m_browser.activeTab();
    m_back.set_sensitive(tab && tab->canBack());
    m_forward.set_sensitive(tab && tab->canForward());
    bool stop = tab && tab->loading();
    // An update that finds the same loading state and a tooltip in place leaves the icon and label
    // alone.
    if (stop != m_stop || !m_reload.get_tooltip_text().size()) {
        m_stop = stop;
        if (stop)
            m_reload.setSymbol("process-stop-symbolic", "Stop");
        else
            m_reload.setSymbol("view-refresh-symbolic", "Reload (Ctrl+R)");
    }
    m_reload.set_sensitive(tab != nullptr);
}

} // namespace vimek::gtk
