#include "settings/welcome/WelcomeTour.h"

#include "model/Browser.h"
#include "platform/Settings.h"
#include "sitetools/privacy/PrivacyModes.h"

namespace vimek {

WelcomeTour::WelcomeTour(Settings& settings, Hooks hooks)
    : m_settings(settings)
    , m_hooks(std::move(hooks))
{
    // A mix of switches that no preset has shows no preset as picked: marking "Everyday"
    // would claim settings the user does not have.
    if (const PrivacyMode* current = currentPrivacyMode(m_settings))
        m_mode = current->id;
    m_isDefault = m_hooks.isDefaultBrowser && m_hooks.isDefaultBrowser();
}

std::string WelcomeTour::primaryTitle() const { return onLastPage() ? "Start Browsing" : "Continue"; }

void WelcomeTour::advance()
{
    if (!onLastPage()) {
        ++m_page;
        m_lastMove = StepMove::Forward;
        m_changed.emit();
        return;
    }
    finish();
}

void WelcomeTour::back()
{
    if (m_page == 0)
        return;
    m_page = std::min(m_page, lastPage) - 1;
    m_lastMove = StepMove::Back;
    m_changed.emit();
}

void WelcomeTour::goTo(std::size_t page)
{
    if (page > lastPage || page == m_page)
        return;
    m_page = page;
    m_lastMove = StepMove::Jump;
    m_changed.emit();
}

void WelcomeTour::finish()
{
    // Return held down, or a click on the closing tour, must not run this twice.
    if (m_finished)
        return;
    m_finished = true;
    // The space keeps the colour the user gave it unless a swatch was picked here.
    if (m_colorPicked && m_hooks.frontBrowser) {
        if (Browser* front = m_hooks.frontBrowser())
            front->updateSpace(front->activeSpaceID(), [this](Space& space) { space.color = m_color; });
    }
    m_settings.set("welcomed", true);
    if (m_hooks.done)
        m_hooks.done();
}

void WelcomeTour::pickColor(const std::string& hex)
{
    m_colorPicked = true;
    if (hex == m_color)
        return;
    m_color = hex;
    m_changed.emit();
}

void WelcomeTour::pickMode(const std::string& id)
{
    m_mode = id;
    m_changed.emit();
}

void WelcomeTour::setImported(ImportStatus status)
{
    m_imported = std::move(status);
    m_changed.emit();
}

void WelcomeTour::recheckDefault()
{
    bool now = m_hooks.isDefaultBrowser && m_hooks.isDefaultBrowser();
    if (now == m_isDefault)
        return;
    m_isDefault = now;
    m_changed.emit();
}

} // namespace vimek
