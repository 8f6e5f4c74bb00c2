/*
 * Derives the wording and the motion flags of a run from its phase, steps and highlight. The
 * functions keep no state of their own, so a view calls them again whenever its run changes.
 */
#include "agent/RunCardText.h"

#include "agent/AgentDecisions.h"
#include "agent/AgentRun.h"
#include "platform/TextCut.h"

namespace vimek {

std::string runStatusWord(AgentPhase phase, bool hasSteps)
{
    // Has no default label, so a compiler can warn when a phase is added without a word; the empty
    // text after it serves values outside the enum.
    switch (phase) {
    case AgentPhase::Running:
        return hasSteps ? "Working" : "Planning";
    case AgentPhase::Paused:
        return "Paused";
    case AgentPhase::Waiting:
        return "Needs you";
    case AgentPhase::Done:
        return "Done";
    case AgentPhase::Failed:
        return "Couldn't finish";
    case AgentPhase::Stopped:
        return "Stopped";
    }
    return {};
}

std::string onPageStatus(const AgentRun& run)
{
    // Paused and Waiting come before the check for steps, so a run that waits before its first
    // step does not read as planning.
    if (run.phase() == AgentPhase::Paused)
        return "Paused";
    if (run.phase() == AgentPhase::Waiting)
        return run.question() ? "The agent has a question" : "Waiting for your OK";
    if (run.steps().empty())
        return "Planning\u2026";
    return "Step " + std::to_string(run.steps().size()) + " \u00b7 " + run.steps().back().title;
}

std::string tokenText(int tokens)
{
    if (tokens < 1)
        return {};
    // Whole thousands, rounded down but never below 1: 400 and 1999 both give ~1k, 2500 gives ~2k.
    return "\u00b7 ~" + std::to_string(std::max(1, tokens / 1000)) + "k tokens";
}

std::string thoughtLine(const std::string& thought)
{
    const auto first = thought.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = thought.find_last_not_of(" \t\r\n");
    // Trimmed before the cut, so leading blanks don't use up the 160 characters. `last` is valid
    // here because a non-blank character was found above.
    return firstCharacters(thought.substr(first, last - first + 1), 160);
}

std::vector<AgentVisit> listedVisits(const std::vector<AgentVisit>& visits)
{
    // The smaller of size and 6 keeps the end iterator within the list when there are fewer
    // visits.
    return {visits.begin(), visits.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(visits.size(), 6))};
}

std::string badgeTooltip(const AgentRun* liveRun)
{
    if (!liveRun)
        return "An AI agent is using this tab";
    return "The agent is working here: step " + std::to_string(liveRun->steps().size());
}

IndicatorMotion indicatorMotion(bool agentOwned, const AgentRun* liveRun)
{
    if (!agentOwned || !liveRun || !liveRun->isActive())
        return {};
    // A paused run with a highlight gives {true, false, true}: the edge and the box go on pulsing
    // while the arc stands still.
    return {true, liveRun->phase() == AgentPhase::Running, liveRun->highlight().has_value()};
}

const std::vector<RunSymbol>& runSymbols()
{
    static const std::vector<RunSymbol> symbols = {runSymbol::pause, runSymbol::resume, runSymbol::takeOver,
        runSymbol::stop, runSymbol::done, runSymbol::blocked, runSymbol::failed};
    return symbols;
}

} // namespace vimek
