#pragma once

#include <functional>

namespace vimek {

class Settings;

// The privacy step's two switches. Sleeping shows on for any number of minutes above 0
// and writes only 30 or 0; the agents switch writes its key first and then starts or stops
// the local server at once.
class WelcomeSwitches {
public:
    struct AgentServerHooks {
        std::function<void()> start;
        std::function<void()> stop;
    };

    WelcomeSwitches(Settings& settings, AgentServerHooks server);

    bool sleepOn() const;
    void setSleep(bool on);
    bool agentsOn() const;
    void setAgents(bool on);

    static constexpr int sleepMinutesWhenOn = 30;

private:
    Settings& m_settings;
    AgentServerHooks m_server;
};

} // namespace vimek
