#pragma once

#include "agent/AgentRun.h"
#include "ai/AssistantServices.h"

#include <sigc++/signal.h>

#include <map>
#include <memory>

namespace vimek {

class AISession;
class Browser;
class Tab;

// The in-app agent as the assistant starts it: one current run per assistant session, and
// the run each conversation item shows. The views find runs here.
class AgentRuns final : public AgentStarter {
public:
    explicit AgentRuns(AgentServices services);
    ~AgentRuns() override;

    // The program's one instance, while it exists.
    static AgentRuns* shared();

    const AgentServices& services() const { return m_services; }
    bool isActive(const AISession& session) const override;
    void start(AISession& session, const std::string& goal) override;

    // The window's current run; none before the first.
    std::shared_ptr<AgentRun> currentRun(const Browser& window) const;
    // The run a conversation item shows.
    std::shared_ptr<AgentRun> runForItem(const Uuid& itemID) const;
    // The current run of the window that holds `tab`, when the run works in that tab and is
    // still active.
    std::shared_ptr<AgentRun> liveRunIn(const Tab& tab) const;
    // A window's current run changed (a new one started).
    sigc::signal<void(Browser&)>& runStarted() { return m_runStarted; }

private:
    AgentServices m_services;
    std::map<const Browser*, std::shared_ptr<AgentRun>> m_current;
    std::map<Uuid, std::weak_ptr<AgentRun>> m_byItem;
    sigc::signal<void(Browser&)> m_runStarted;
};

} // namespace vimek
