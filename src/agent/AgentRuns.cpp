/*
 * Keeps the latest run of each window by shared pointer and the run of each conversation item by
 * weak pointer, so an item finds its run only while something else still holds it. start() fills
 * both maps, announces the run and then starts it; the lookups only read what it stored.
 */
#include "agent/AgentRuns.h"

#include "ai/AISession.h"
#include "model/Browser.h"
#include "tab/Tab.h"

namespace vimek {

namespace {

AgentRuns* sharedRuns = nullptr;

// Compares addresses and never reads through `window`, so it can also be asked about a window that
// has since closed; the answer is then null.
std::shared_ptr<Browser> owning(const Browser* window)
{
    for (const auto& w : Browser::all())
        if (w.get() == window)
            return w;
    return nullptr;
}

} // namespace

AgentRuns::AgentRuns(AgentServices services)
    : m_services(std::move(services))
{
    sharedRuns = this;
}

AgentRuns::~AgentRuns()
{
    // An instance clears the pointer only if it is still the registered one, so a newer instance
    // stays registered.
    if (sharedRuns == this)
        sharedRuns = nullptr;
}

AgentRuns* AgentRuns::shared()
{
    return sharedRuns;
}

bool AgentRuns::isActive(const AISession& session) const
{
    auto* window = session.window();
    auto it = window ? m_current.find(window) : m_current.end();
    return it != m_current.end() && it->second->isActive();
}

void AgentRuns::start(AISession& session, const std::string& goal)
{
    auto window = owning(session.window());
    if (!window)
        return;
    auto run = AgentRun::create(goal, window, m_services);
    // Runs of windows that closed go with them.
    std::erase_if(m_current, [](const auto& entry) { return !owning(entry.first); });
    std::erase_if(m_byItem, [](const auto& entry) { return entry.second.expired(); });
    m_current[window.get()] = run;
    const auto& items = session.items();
    if (!items.empty() && items.back().kind == AIItem::Kind::Run)
        m_byItem[items.back().id] = run;
    // Emitted once the maps are filled, so a listener that calls currentRun() finds this run and
    // can connect to it before start().
    m_runStarted.emit(*window);
    run->start();
}

std::shared_ptr<AgentRun> AgentRuns::currentRun(const Browser& window) const
{
    auto it = m_current.find(&window);
    return it != m_current.end() ? it->second : nullptr;
}

std::shared_ptr<AgentRun> AgentRuns::runForItem(const Uuid& itemID) const
{
    auto it = m_byItem.find(itemID);
    return it != m_byItem.end() ? it->second.lock() : nullptr;
}

std::shared_ptr<AgentRun> AgentRuns::liveRunIn(const Tab& tab) const
{
    for (const auto& [window, run] : m_current) {
        if (run->isActive() && run->tabID() == tab.id())
            return run;
    }
    return nullptr;
}

} // namespace vimek
