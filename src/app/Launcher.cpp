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

Launcher::Launcher(Settings& settings, ExternalLinks& links, Steps steps)
    : m_settings(settings)
    , m_links(links)
    , m_steps(std::move(steps))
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
        if (auto a = alive.lock(); a && *a)
            finishLaunching();
    };
    if (m_steps.loadContentBlockers)
        m_steps.loadContentBlockers(finish);
    else
        finish();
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
