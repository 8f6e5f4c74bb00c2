#pragma once

#include <gtkmm/widget.h>

#include <functional>

namespace vimek {
class AISession;
class Browser;
struct AIItem;
}

namespace vimek::gtk {

// What the agent adds to the assistant panel. The agent's wiring installs it once at
// start-up; what it leaves unset the panel leaves out. (Starting runs goes through the
// session's AgentStarter; the panel offers Agent mode while one is installed.)
struct AgentPanelHooks {
    // The card of a run item (a managed widget); null or unset: the item draws nothing.
    std::function<Gtk::Widget*(AISession& session, const AIItem& item)> runCard;
    // "Agent Runs…" in the panel's More menu.
    std::function<void(Browser& window)> showRuns;
};

void setAgentPanelHooks(AgentPanelHooks hooks);
const AgentPanelHooks& agentPanelHooks();

} // namespace vimek::gtk
