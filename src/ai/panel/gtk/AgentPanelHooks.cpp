/*
 * Keeps one process-wide set of hooks, empty until the first set; each set replaces all of it.
 */
#include "ai/panel/gtk/AgentPanelHooks.h"

namespace vimek::gtk {

namespace {

AgentPanelHooks& installed()
{
    static AgentPanelHooks hooks;
    return hooks;
}

} // namespace

void setAgentPanelHooks(AgentPanelHooks hooks)
{
    installed() = std::move(hooks);
}

const AgentPanelHooks& agentPanelHooks()
{
    return installed();
}

} // namespace vimek::gtk
