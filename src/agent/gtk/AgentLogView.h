#pragma once

namespace vimek::gtk {

// Opens (or brings forward) the "Agent Runs" panel with the log as it is now.
void showAgentLog();

// Puts the agent's style sheet (run cards, the pill, the log) on the display.
void installAgentStyles();

// Makes the agent's views appear: run cards in the assistant, the glow over pages the agent
// uses and the badge on their favicons.
void installAgentViews();

} // namespace vimek::gtk
