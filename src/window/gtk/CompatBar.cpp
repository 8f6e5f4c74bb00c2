#include "window/gtk/CompatBar.h"

#include "model/Browser.h"

namespace vimek::gtk {

CompatBar::CompatBar(Browser& browser)
    : PageBar("vimek-compat-bar", "starred-symbolic", 16)
    , m_browser(browser)
{
    m_detail.set_text("Most sites work once Vimek introduces itself as Chrome.");
    addButton(m_notNow, "Not Now");
    m_notNow.signal_clicked().connect([this] { m_browser.dismissCompatPrompt(m_browser.activeHost()); });
    addButton(m_chrome, "Pretend to Be Chrome", "suggested-action");
    m_chrome.signal_clicked().connect([this] { m_browser.toggleChromeIdentity(true, m_browser.activeHost()); });
}

void CompatBar::setShown(bool shown)
{
    if (shown == get_visible())
        return;
    if (!shown) {
        withdraw(m_chrome);
        return;
    }
    m_headline.set_text(m_browser.activeHost() + " says it doesn't support this browser");
    reveal(m_chrome);
}

} // namespace vimek::gtk
