/*
 * Keeps no copy of either switch: each read and write goes to the settings.
 */
#include "settings/welcome/WelcomeSwitches.h"

#include "platform/Settings.h"

namespace vimek {

WelcomeSwitches::WelcomeSwitches(Settings& settings, AgentServerHooks server)
    : m_settings(settings)
    , m_server(std::move(server))
{
}

bool WelcomeSwitches::sleepOn() const { return m_settings.intValue("sleepMinutes", 30) > 0; }

// Turning it on replaces the user's own number: 5 becomes 30.
void WelcomeSwitches::setSleep(bool on) { m_settings.set("sleepMinutes", on ? sleepMinutesWhenOn : 0); }

bool WelcomeSwitches::agentsOn() const { return m_settings.boolValue("agentsEnabled", false); }

void WelcomeSwitches::setAgents(bool on)
{
    m_settings.set("agentsEnabled", on);
    const auto& effect = on ? m_server.start : m_server.stop;
    // Either hook may be empty, and calling an empty `std::function` throws.
    if (effect)
        effect();
}

} // namespace vimek
