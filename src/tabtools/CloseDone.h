#pragma once

#include "palette/Action.h"
#include "platform/Date.h"
#include "platform/Uuid.h"

#include <functional>
#include <string>
#include <vector>

namespace vimek {

class Browser;

// A tab that looks finished with, and why.
struct FinishedTab {
    Uuid id;
    std::string why;

    friend bool operator==(const FinishedTab&, const FinishedTab&) = default;
};

// The tabs of the active space that look finished: second copies of a page, empty tabs,
// searches left behind for an hour, tabs not opened for three days. Never the current tab,
// the split's tabs, pins, favorites or tabs an agent works in. Most recently used first.
std::vector<FinishedTab> findFinishedTabs(const Browser& window, Date now);

// Archives the tabs; the toast's Undo brings them back.
void archiveFinishedTabs(Browser& window, const std::vector<Uuid>& ids);
// "Archived 3 tabs", with the Undo that brings those tabs back from the Archive.
// `more` is a message of its own that goes after it in the same toast, so that neither
// takes the other's place and the Undo stays up for its whole time.
void showArchivedToast(Browser& window, const std::vector<Uuid>& ids, const std::string& more = {});
void restoreArchivedTabs(Browser& window, const std::vector<Uuid>& ids);

// What the AI rows of the palette reach in the assistant and the agent; a row whose
// target is unset is left out.
struct AIPaletteHooks {
    std::function<bool()> aiAvailable;
    std::function<void(Browser&)> showCloseDone;
    std::function<void(Browser&)> showAgentRuns;
    std::function<void(Browser&)> askAboutSpace;
    std::function<void(Browser&, const std::string& text)> askAI;
    // The goal of the window's agent run while it runs, pauses or waits, and stopping it.
    std::function<std::optional<std::string>(Browser&)> runningAgentGoal;
    std::function<void(Browser&)> stopAgent;
};

// The palette's rows of the AI tools for the window.
std::vector<Action> aiPaletteActions(Browser& window, const AIPaletteHooks& hooks);

} // namespace vimek
