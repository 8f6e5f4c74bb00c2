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

// The symbols the run's controls and the marks of its steps draw, each with what it
// stands for. The card shows them side by side, so each draws a glyph of its own: a
// refused step raises a hand, and Take Over, a button beside it, shows the person taking
// the run over instead, so that it does not read as one more refusal.
struct RunSymbol {
    const char* what;
    const char* symbol;
};
namespace runSymbol {
inline constexpr RunSymbol pause{"Pause", "pause.fill"};
inline constexpr RunSymbol resume{"Resume", "play.fill"};
inline constexpr RunSymbol takeOver{"Take Over", "person.2.fill"};
inline constexpr RunSymbol stop{"Stop", "stop.fill"};
inline constexpr RunSymbol done{"a step done", "checkmark"};
inline constexpr RunSymbol blocked{"a step refused", "hand.raised.fill"};
inline constexpr RunSymbol failed{"a step failed", "xmark"};
} // namespace runSymbol
const std::vector<RunSymbol>& runSymbols();

// What moves on the page and on the tab's badge while the agent works in a tab: the edge
// pulses and the box over the next element breathes while the run is live there, and the
// mark's arc turns while it is working (not while paused or waiting). Nothing moves once
// the run has ended.
struct IndicatorMotion {
    bool edgePulses = false;
    bool arcTurns = false;
    bool highlightPulses = false;
    bool operator==(const IndicatorMotion&) const = default;
};
// `liveRun`: the run when it is active in this tab, else none.
IndicatorMotion indicatorMotion(bool agentOwned, const AgentRun* liveRun);

} // namespace vimek
