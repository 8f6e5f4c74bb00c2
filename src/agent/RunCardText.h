#pragma once

#include "agent/AgentTypes.h"

#include <string>
#include <vector>

namespace vimek {

class AgentRun;

// The texts the run's views show, as plain functions of the run.

// The run card's status word: "Planning", "Working", "Needs you", "Couldn't finish"...
std::string runStatusWord(AgentPhase phase, bool hasSteps);
// The on-page pill's line: "Paused", "Waiting for your OK", "Step 3 · Open the form"...
std::string onPageStatus(const AgentRun& run);
// "· ~1k tokens"; empty for 0.
std::string tokenText(int tokens);
// The thought trimmed and cut to 160 characters; empty when blank.
std::string thoughtLine(const std::string& thought);
// The pages the summary lists: the first six.
std::vector<AgentVisit> listedVisits(const std::vector<AgentVisit>& visits);
// The sidebar badge's tooltip.
std::string badgeTooltip(const AgentRun* liveRun);

} // namespace vimek
