/*
 * Asks whether to keep a login that a page sent and forwards each button's click to the Browser,
 * storing nothing itself. show() takes the current prompt, rewrites the texts and buttons for it,
 * and reveals or withdraws the bar.
 */
#include "sitetools/passwords/gtk/SavePasswordBar.h"

#include "model/Browser.h"

namespace vimek::gtk {

SavePasswordBar::SavePasswordBar(Browser& browser)
    : PageBar("vimek-password-bar", "dialog-password-symbolic", 20)
    , m_browser(browser)
{
    m_detail.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    m_detail.set_max_width_chars(48);
    addButton(m_never, "Never for This Site", "flat");
    m_never.signal_clicked().connect([this] { m_browser.neverSaveForSite(); });
    addButton(m_notNow, "Not Now");
    m_notNow.signal_clicked().connect([this] { m_browser.dismissSavePrompt(); });
    addButton(m_save, "", "suggested-action");
    m_save.signal_clicked().connect([this] { m_browser.acceptSavePrompt(); });
}

void SavePasswordBar::show(const std::optional<SavePrompt>& prompt)
{
    // The same prompt again is ignored only while the visibility agrees with it, so a bar hidden
    // by other means can come back.
    if (prompt == m_prompt && get_visible() == prompt.has_value())
        return;
    bool wasShown = get_visible();
    m_prompt = prompt;
    if (!prompt) {
        withdraw(m_save);
        return;
    }
    m_headline.set_text(prompt->update ? "Update the password for " + prompt->host + "?"
                                       : "Save this password in your keyring?");
    m_detail.set_text(prompt->user.empty() ? prompt->host : prompt->user + " · " + prompt->host);
    m_never.set_visible(!prompt->update);
    setButtonLabel(m_save, prompt->update ? "Update" : "Save");
    // A new prompt on a bar already showing changes its texts without a second reveal.
    if (!wasShown)
        reveal(m_save);
}

} // namespace vimek::gtk
