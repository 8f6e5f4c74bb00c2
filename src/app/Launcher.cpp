#include "app/Launcher.h"

#include "app/DefaultSettings.h"
#include "app/ExternalLinks.h"
#include "model/Browser.h"
#include "platform/Settings.h"

namespace vimek {

bool asksWhatToOpen(const Browser& window)
{
    return !window.activeTab() && window.tabs().empty() && window.settings().boolValue("welcomed", false);
}

void giveOpeningFocus(Browser& window)
{
    if (asksWhatToOpen(window))
        window.setOverlay(Overlay{PaletteMode::NewTab});
    else if (!window.overlay() && !window.renamingTab())
        window.focusActivePage();
}

Launcher::Launcher(Settings& settings, ExternalLinks& links, Steps steps, TimeSource& time)
    : m_settings(settings)
    , m_links(links)
    , m_steps(std::move(steps))
    , m_time(time)
{
}

Launcher::~Launcher() { *m_alive = false; }

void Launcher::launchSetup()
{
    // Nothing may read a setting before its default is registered.
    registerDefaultSettings(m_settings);
    migrateMaterial(m_settings);
    if (m_steps.buildMenu)
        m_steps.buildMenu();
    if (m_settings.boolValue("agentsEnabled", false) && m_steps.startAgentServer)
        m_steps.startAgentServer();
    std::weak_ptr<bool> alive = m_alive;
    auto finish = [this, alive] {
        auto a = alive.lock();
        if (!a || !*a)
            return;
        // The toolkit hands over the command line's links only once this first half has
        // returned: a list found at once would otherwise build the window before its tabs.
        if (m_settingUp)
            m_nextTurn = m_time.after(0, [this] { finishLaunching(); });
        else
            finishLaunching();
    };
    m_settingUp = true;
    if (m_steps.loadContentBlockers)
        m_steps.loadContentBlockers(finish);
    else
        finish();
    m_settingUp = false;
}

void Launcher::finishLaunching()
{
    if (m_finished)
        return;
    m_finished = true;
    Browser& first = m_steps.openWindow([this](Browser& window) { m_links.finishLaunching(window); });
    if (m_steps.afterFirstWindow)
        m_steps.afterFirstWindow(first);
    registerServiceDefaultSettings(m_settings);
    if (!m_settings.boolValue("welcomed", false) && m_steps.showWelcomeTour)
        m_steps.showWelcomeTour();
}

} // namespace vimek
