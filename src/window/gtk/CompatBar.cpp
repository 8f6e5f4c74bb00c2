/*
 * Builds the prompt's three answers once and fills in the site's name and the second button each
 * time the bar is revealed. The click handlers only call the window model; showing and hiding stay
 * with setShown().
 */
#include "window/gtk/CompatBar.h"

#include "model/Browser.h"

namespace vimek::gtk {

CompatBar::CompatBar(Browser& browser)
    : PageBar("vimek-compat-bar", "starred-symbolic", 16)
    , m_browser(browser)
{
    m_detail.set_text("Most sites work once Vimek introduces itself as Chrome.");
    addButton(m_notNow, "Not Now");
    // The host is read at the click, not when the bar appeared.
    m_notNow.signal_clicked().connect([this] { m_browser.dismissCompatPrompt(m_browser.activeHost()); });
    addButton(m_openIn, "Open in another browser");
    m_openIn.signal_clicked().connect([this] {
        m_browser.openInApp();
        m_browser.setCompatPrompt(std::nullopt);
    });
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
    // The desktop's other browsers can change while the bar is away.
    auto other = m_browser.otherBrowser();
    m_openIn.set_visible(other.has_value());
    // With no other browser the button is hidden, so its old label can stay.
    if (other)
        setButtonLabel(m_openIn, "Open in " + other->name);
    reveal(m_chrome);
}

} // namespace vimek::gtk
