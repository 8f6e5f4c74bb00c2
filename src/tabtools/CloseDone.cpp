/*
 * Suggests tabs to archive, archives the chosen ones behind a toast with Undo, and builds the
 * palette rows of the AI tools. findFinishedTabs changes nothing and returns ids with reasons;
 * archiveFinishedTabs takes ids, and the toast it shows leads to restoreArchivedTabs. Tabs pass
 * between these steps as ids, since a tab may close in between, and the toast holds its window
 * weakly for the same reason.
 */
#include "tabtools/CloseDone.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/TextCut.h"

#include <algorithm>
#include <map>
#include <memory>

namespace vimek {

namespace {

// Seconds, like the idle time they are compared with; both comparisons are strict.
constexpr double hour = 3600;
constexpr double threeDays = 259200;

bool mayPutAway(const Tab& tab, const Browser& window)
{
    const TabRecord& r = tab.record();
    if (r.space != window.activeSpaceID() || r.pinned || r.isFavorite() || tab.agentOwned())
        return false;
    if (const Tab* current = window.activeTab(); current && current->record().id == r.id)
        return false;
    return std::ranges::find(window.split(), r.id) == window.split().end();
}

bool isSearchPage(const std::string& url)
{
    std::string host = displayHost(url);
    auto has = [](const std::string& text, const char* part) { return text.find(part) != std::string::npos; };
    return (has(host, "google.") && has(url, "/search")) || (has(host, "duckduckgo.") && has(url, "q="))
        || (has(host, "bing.") && has(url, "/search")) || (has(host, "perplexity.ai") && has(url, "/search"));
}

} // namespace

std::vector<FinishedTab> findFinishedTabs(const Browser& window, Date now)
{
    std::vector<const Tab*> candidates;
    // Filtering comes before the search for copies, so a pinned or current tab does not count as a
    // first copy: a loose tab with the same address as a pin is not called its duplicate.
    for (const auto& tab : window.tabs())
        if (mayPutAway(*tab, window))
            candidates.push_back(tab.get());
    // The copy used last comes first and counts as the original. With copies used ten minutes and
    // two hours ago, the second is picked as the duplicate.
    std::ranges::stable_sort(
        candidates, [](const Tab* a, const Tab* b) { return a->record().lastActive > b->record().lastActive; });

    std::vector<FinishedTab> picks;
    std::map<std::string, const Tab*> seen;
    for (const Tab* tab : candidates) {
        const std::string& url = tab->record().url;
        double idle = now.since(tab->record().lastActive);
        // A copy needs no idle time and is tested before the other reasons, so the second of two
        // blank tabs reads as a copy, not as an empty tab. The first copy can still be picked
        // below for a reason of its own.
        if (auto copy = seen.find(url); copy != seen.end()) {
            picks.push_back({ tab->record().id,
                "Same page as \u201C" + firstCharacters(copy->second->displayTitle(), 30) + "\u201D" });
            continue;
        }
        seen.emplace(url, tab);
        // The first reason that fits wins: a search idle for four days is reported as a search.
        // Days are cut to whole ones, so 300000 seconds, about 3.47 days, read as 3.
        if (url.empty() || url == "about:blank")
            picks.push_back({ tab->record().id, "Empty tab" });
        else if (idle > hour && isSearchPage(url))
            picks.push_back({ tab->record().id, "A search you've moved on from" });
        else if (idle > threeDays)
            picks.push_back(
                { tab->record().id, "Not opened for " + std::to_string(static_cast<long>(idle / 86400)) + " days" });
    }
    return picks;
}

void archiveFinishedTabs(Browser& window, const std::vector<Uuid>& ids)
{
    std::vector<Uuid> archived;
    for (const Uuid& id : ids)
        if (Tab* tab = window.tab(id)) {
            window.archiveTab(*tab);
            archived.push_back(id);
        }
    if (!archived.empty())
        showArchivedToast(window, archived);
}

void showArchivedToast(Browser& window, const std::vector<Uuid>& ids, const std::string& more)
{
    std::weak_ptr<Browser> weak = window.weak_from_this();
    size_t n = ids.size();
    std::string text = "Archived " + std::to_string(n) + (n == 1 ? " tab" : " tabs");
    if (!more.empty())
        text += ". " + more;
    window.showToastWithAction(text, "Undo", [weak, ids] {
        if (auto w = weak.lock())
            restoreArchivedTabs(*w, ids);
    });
}

void restoreArchivedTabs(Browser& window, const std::vector<Uuid>& ids)
{
    // Back from the last to the first, each once, without becoming the current tab.
    std::vector<TabRecord> found;
    // Records are copied before the first restore, so no restore runs while the archive is being
    // walked. If an id is there twice, the first record met is used.
    for (const auto& record : window.archive())
        if (std::ranges::find(ids, record.id) != ids.end()
            && std::ranges::none_of(found, [&](const TabRecord& f) { return f.id == record.id; }))
            found.push_back(record);
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        window.restoreArchivedTab(*it, Select::No);
}

std::vector<Action> aiPaletteActions(Browser& window, const AIPaletteHooks& hooks)
{
    // The rows hold a bare pointer to the window, so they must not be run after it is gone. The
    // hooks are copied into them and need not outlive this call.
    Browser* b = &window;
    std::vector<Action> rows;
    if (hooks.showAgentRuns)
        rows.push_back({ "agentruns", "Agent Runs", "What the agent did, step by step", "list.bullet.rectangle", "",
            "ai agent log history undo", [b, show = hooks.showAgentRuns] { show(*b); } });
    if (hooks.showCloseDone)
        rows.push_back({ "closedone", "Close Tabs I'm Done With", "Suggests tabs to archive, you choose",
            "checkmark.rectangle.stack", "", "clean up tidy old stale duplicate tabs archive",
            [b, show = hooks.showCloseDone] { show(*b); } });
    // The rows above need no AI. An unset aiAvailable counts as no AI.
    if (!hooks.aiAvailable || !hooks.aiAvailable() || window.isPrivate())
        return rows;
    if (hooks.askAboutSpace)
        rows.push_back({ "askspace", "Ask About All Tabs in This Space", "", "sparkles.rectangle.stack", "",
            "ai compare tabs space all", [b, ask = hooks.askAboutSpace] { ask(*b); } });
    if (hooks.askAI && window.activeTab())
        rows.push_back({ "summarize", "Summarise This Page", "Videos and PDFs too", "text.append", "",
            "ai tldr summary video transcript pdf", [b, ask = hooks.askAI] { ask(*b, "/summarize"); } });
    if (hooks.runningAgentGoal && hooks.stopAgent)
        if (auto goal = hooks.runningAgentGoal(window))
            rows.push_back({ "agentstop", "Stop the Agent", firstCharacters(*goal, 50), "stop.circle", "",
                "ai agent cancel", [b, stop = hooks.stopAgent] { stop(*b); } });
    return rows;
}

} // namespace vimek
