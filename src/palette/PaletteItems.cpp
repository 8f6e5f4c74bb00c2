/*
 * Builds the palette's groups of rows from the typed text, the window's state and the callbacks in
 * the targets. buildPaletteItems trims the text, makes the command catalogue and hands both to the
 * builder for empty text, a leading '>', a leading '?' or plain text. The builders score and cut
 * their candidates, and the order of the returned vector is the order of the groups. Rows act
 * later through their run closures, which here hold the window by pointer and texts and callbacks
 * by value, so the window must outlive the rows.
 */
#include "palette/PaletteItems.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "model/Browser.h"
#include "palette/CandidateSearch.h"
#include "palette/PaletteCommands.h"
#include "palette/PaletteTargets.h"
#include "palette/SiteCompletion.h"
#include "platform/HostNames.h"
#include "sitetools/search/Engine.h"
#include "tab/Calculator.h"
#include "tab/TypedText.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace vimek {

namespace {

// Compared with a lower-cased first word, so entries must be lower case. The array size must match
// the list: a spare slot would be an empty string and match text that has no words.
constexpr std::array<std::string_view, 19> questionStarters = {"what", "why", "how", "who", "when", "where", "which",
    "is", "are", "can", "should", "does", "do", "explain", "summarize", "summarise", "compare", "write", "help"};
constexpr std::array<std::string_view, 16> tabCommandVerbs = {"open", "close", "move", "split", "pin", "unpin", "mute",
    "unmute", "group", "put", "switch", "show", "archive", "make", "create", "new"};

// Scores at or above this move the search row behind the typed-text groups.
constexpr PaletteScore strongMatch = 1250;

// Only the space separates words, and the empty pieces left by runs of spaces are dropped: "Close
// all tabs" gives close, all, tabs.
std::vector<std::string> wordsOf(std::string_view text)
{
    std::vector<std::string> words;
    for (auto piece : lowerCased(text) | std::views::split(' ')) {
        if (!piece.empty())
            words.emplace_back(piece.begin(), piece.end());
    }
    return words;
}

// One sign is enough: a final '?', five words, or a known first word. "how tabs work" passes by
// its first word and "best pizza in new york" by its length, while "what's new" fails because the
// whole first word must match.
bool isQuestionLike(std::string_view q)
{
    auto words = wordsOf(q);
    std::string first = words.empty() ? std::string() : words.front();
    return q.ends_with('?') || words.size() >= 5 || std::ranges::find(questionStarters, first) != questionStarters.end();
}

PaletteIcon aiIcon(std::string symbol) { return PaletteIcon{std::move(symbol), true}; }

// The result points into the given vector, so it is good only while that vector is alive and
// unchanged; null means the id is not in the catalogue.
const Action* commandWithID(const std::vector<Action>& actions, std::string_view id)
{
    auto found = std::ranges::find_if(actions, [&](const Action& a) { return a.id == id; });
    return found == actions.end() ? nullptr : &*found;
}

// Addresses of the open tabs, the active one included, so that history and bookmark rows need not
// repeat a page that is already open.
SeenURLs seenURLs(const Browser& window)
{
    SeenURLs seen;
    seen.reserve(window.tabs().size());
    for (const auto& tab : window.tabs())
        seen.insert(tab->record().url);
    return seen;
}

std::vector<PaletteGroup> emptyTextGroups(const PaletteContext& p, const std::vector<Action>& commands)
{
    Browser& b = p.window;
    std::vector<PaletteGroup> groups;
    if (auto c = clipboardURLCandidate(p.targets)) {
        std::string host = displayHost(*c);
        groups.push_back({"Clipboard",
            {PaletteItem{"paste", *c, PaletteIcon{"doc.on.clipboard"}, "Paste and Go", host.empty() ? *c : host, "",
                openingURL(b, *c)}}});
    }

    Tab* current = b.activeTab();
    std::vector<Tab*> recent;
    for (const auto& tab : b.tabs()) {
        // Leaves out the tab already in front; with no active tab, every tab qualifies.
        if (!current || tab->record().id != current->record().id)
            recent.push_back(tab.get());
    }
    // Latest use first; tabs with equal times keep their order in the window.
    std::ranges::stable_sort(recent, [](Tab* x, Tab* y) { return x->record().lastActive > y->record().lastActive; });
    if (!recent.empty()) {
        PaletteGroup group{"Recent tabs", {}};
        for (Tab* tab : recent | std::views::take(5))
            group.items.push_back(paletteTabRow(*tab, b));
        groups.push_back(std::move(group));
    }

    const auto& closed = b.closed();
    if (!closed.empty()) {
        PaletteGroup group{"Recently closed", {}};
        // The limit also keeps the unsigned index below from wrapping when fewer than four tabs
        // were closed.
        size_t shown = std::min<size_t>(4, closed.size());
        Browser* window = &b;
        for (size_t i = 0; i < shown; ++i) {
            // Reads the list from its back: with six entries the rows come from indices 5, 4, 3
            // and 2.
            const TabRecord& r = closed[closed.size() - 1 - i];
            std::string host = displayHost(r.url);
            // The closure copies the whole record, so the row does not depend on the closed list
            // staying as it is.
            group.items.push_back(PaletteItem{"c:" + r.id.string(), std::nullopt, PaletteIcon{"arrow.uturn.backward"},
                r.title.empty() ? r.url : r.title, host, "", [window, r](bool) { window->reopenClosedTab(r); }});
        }
        groups.push_back(std::move(group));
    }

    // The ids depend on the tab count: none, one to four, or five and more, where "tidy" joins. An
    // id missing from the catalogue is skipped below.
    std::vector<std::string_view> ids;
    if (b.tabs().empty())
        ids = {"arc", "shortcuts", "settings"};
    else if (b.tabs().size() >= 5)
        ids = {"tidy", "reader", "hide", "split", "settings"};
    else
        ids = {"reader", "hide", "split", "settings"};
    PaletteGroup actions{"Actions", {}};
    for (auto id : ids) {
        if (const Action* a = commandWithID(commands, id))
            actions.items.push_back(paletteCommandRow(*a));
    }
    groups.push_back(std::move(actions));
    return groups;
}

// Needs text that starts with '>', since the first character is cut off unchecked. A bare ">"
// lists the first 14 commands in catalogue order.
std::vector<PaletteGroup> commandModeGroups(std::string_view q, const std::vector<Action>& commands)
{
    std::string rest = trimmedPaletteText(q.substr(1));
    PaletteGroup group{"Commands", {}};
    if (rest.empty()) {
        for (const auto& a : commands | std::views::take(14))
            group.items.push_back(paletteCommandRow(a));
        return {group};
    }
    auto scored = scorePaletteCommands(commands, rest);
    // A score of zero stays in here; only negative scores are dropped.
    std::erase_if(scored, [](const ScoredAction& s) { return s.second < 0; });
    sortByScore(scored);
    for (const auto& [action, score] : scored | std::views::take(14))
        group.items.push_back(paletteCommandRow(*action));
    return {group};
}

// The false passed to askAI sets this row apart from the "agent" row, which sends the same text
// with true.
PaletteItem askRow(const PaletteContext& p, const std::string& text)
{
    Browser* b = &p.window;
    auto ask = p.targets.askAI;
    return PaletteItem{"ask", std::nullopt, aiIcon("sparkle"), text, b->activeTab() ? "Ask AI about this page" : "Ask AI",
        "", [b, ask, text](bool) { ask(*b, text, false); }};
}

// Empty when the targets have no browseForMe callback, so callers must test the result before
// using it.
std::optional<PaletteItem> browseRow(const PaletteContext& p, const std::string& text, std::string sub)
{
    if (!p.targets.browseForMe)
        return std::nullopt;
    Browser* b = &p.window;
    auto browse = p.targets.browseForMe;
    return PaletteItem{"browse", std::nullopt, aiIcon("globe.badge.chevron.backward"), text, std::move(sub), "",
        [b, browse, text](bool) { browse(*b, text); }};
}

std::vector<PaletteGroup> questionModeGroups(const PaletteContext& p, std::string_view q)
{
    Browser& b = p.window;
    bool browse = q.starts_with("??");
    size_t marks = q.find_first_not_of('?');
    std::string question = trimmedPaletteText(marks == std::string_view::npos ? std::string_view() : q.substr(marks));

    // Private windows and unusable AI both end in a single explanatory row. Choosing it opens the
    // AI settings, except in a private window, where it does nothing.
    if (!p.targets.aiUsable() || b.isPrivate()) {
        Browser* window = &b;
        auto settings = p.targets.showSettings;
        bool isPrivate = b.isPrivate();
        return {{"Ask AI",
            {PaletteItem{"noai", std::nullopt, aiIcon("sparkle"),
                isPrivate ? "AI is off in private windows" : "Set up AI to ask questions",
                isPrivate ? "" : "Settings › AI", "", [window, settings, isPrivate](bool) {
                    if (!isPrivate && settings)
                        settings(*window, "ai");
                }}}}};
    }
    if (question.empty()) {
        return {{"Ask AI",
            {PaletteItem{"sc:?", std::nullopt, aiIcon("sparkle"), "Type your question",
                p.targets.browseForMe ? "? asks this page · ?? browses the web for you" : "? asks this page", "",
                [](bool) {}}}}};
    }
    PaletteItem ask = askRow(p, question);
    // Replaces the id "ask" that askRow gives, which the typed-text AI group keeps for its own
    // row.
    ask.id = "askpage";
    auto browseItem = browseRow(p, question, "Browse for me: reads a few results, writes a cited answer");
    if (browse && browseItem)
        return {{"Browse for Me", {*browseItem}}};
    PaletteGroup group{"Ask AI", {ask}};
    if (browseItem)
        group.items.push_back(*browseItem);
    return {group};
}

// Groups are appended in display order, but the AI group may go in front, and the search or
// top-hit group is placed last of all because it may have to stand before even that one.
std::vector<PaletteGroup> typedTextGroups(const PaletteContext& p, const std::string& q, const std::vector<Action>& commands)
{
    Browser& b = p.window;
    const Engine engine = Engine::current(b.settings());
    const auto shortcuts = loadSiteShortcuts(b.settings());
    std::vector<PaletteGroup> groups;

    if (auto value = evaluateArithmetic(q)) {
        Browser* window = &b;
        auto copy = p.targets.copyText;
        // The calculator row appears only if there is a callback to copy with. The closure takes
        // its own copy of the result, which ends with this block.
        if (copy) {
            groups.push_back({"Calculator", {PaletteItem{"calc", std::nullopt, PaletteIcon{"equal"}, "= " + *value, "Copy",
                "", [window, copy, v = *value](bool) {
                    copy(v);
                    window->showToast("Copied " + v);
                }}}});
        }
    }

    auto shortcut = siteShortcutFor(q, shortcuts);
    // A site shortcut wins over an address, so at most one of the two holds. All three forms of
    // the row below keep the id "go" and open the full typed text; only the labels, icon and url
    // differ.
    bool address = !shortcut && looksLikeURL(q);
    PaletteGroup search;
    if (shortcut) {
        search = {shortcut->shortcut.name, {PaletteItem{"go", std::nullopt, PaletteIcon{"magnifyingglass"}, shortcut->rest,
            "Search " + shortcut->shortcut.name, "", openingURL(b, q)}}};
    } else if (address) {
        search = {"Go to", {PaletteItem{"go", q, PaletteIcon{"globe"}, q, "Open address", "", openingURL(b, q)}}};
    } else {
        search = {"Search", {PaletteItem{"go", std::nullopt, PaletteIcon{"magnifyingglass"}, q, "Search " + engine.name,
            "", openingURL(b, q)}}};
    }

    Tab* current = b.activeTab();
    std::vector<std::pair<Tab*, PaletteScore>> tabs;
    for (const auto& tab : b.tabs()) {
        // In address mode the active tab is no candidate; in other modes it can match like the
        // rest.
        if (p.mode == PaletteMode::Address && tab.get() == current)
            continue;
        PaletteScore score = scorePaletteTab(*tab, q, b);
        if (score > 0)
            tabs.emplace_back(tab.get(), score);
    }
    sortByScore(tabs);
    // With no match the score is -1, which can never reach strongMatch.
    PaletteScore bestTab = tabs.empty() ? -1 : tabs.front().second;
    PaletteGroup tabGroup{"Tabs", {}};
    for (const auto& [tab, score] : tabs | std::views::take(5))
        tabGroup.items.push_back(paletteTabRow(*tab, b));

    SeenURLs seen = seenURLs(b);
    PaletteGroup historyGroup{"History", {}};
    if (!b.isPrivate() && p.targets.history) {
        // Asks for 12 entries to show 5, as those already open in a tab are filtered out in
        // between. Private windows get no history rows, though bookmarks below are still offered.
        for (const auto& entry : unseenHistory(p.targets.history->search(q, 12), seen) | std::views::take(5))
            historyGroup.items.push_back(paletteHistoryRow(entry, b));
    }

    auto scoredCommands = keepMatchedCommands(scorePaletteCommands(commands, q));
    sortByScore(scoredCommands);
    PaletteScore bestCommand = scoredCommands.empty() ? -1 : scoredCommands.front().second;
    PaletteGroup commandGroup{"Commands", {}};
    for (const auto& [action, score] : scoredCommands | std::views::take(5))
        commandGroup.items.push_back(paletteCommandRow(*action));
    // Only tabs and commands count towards moving the search row; history and bookmark matches do
    // not.
    PaletteScore best = std::max(bestTab, bestCommand);

    PaletteGroup bookmarkGroup{"Bookmarks", {}};
    if (p.targets.bookmarks) {
        auto links = bookmarkLinks(p.targets.bookmarks->items());
        auto scored = keepMatchedBookmarks(scorePaletteBookmarks(unseenBookmarks(links, seen), q));
        sortByScore(scored);
        for (const auto& [bookmark, score] : scored | std::views::take(4))
            bookmarkGroup.items.push_back(paletteBookmarkRow(*bookmark, b));
    }

    for (auto* group : {&tabGroup, &historyGroup, &bookmarkGroup}) {
        if (!group->items.empty())
            groups.push_back(std::move(*group));
    }
    if (!p.suggestions.empty() && !address && !shortcut) {
        PaletteGroup group{engine.name + " suggestions", {}};
        // Cut to four before duplicates are removed, so the group can be shorter than four even
        // when more suggestions exist.
        std::vector<std::string> first(p.suggestions.begin(), p.suggestions.begin() + std::min<size_t>(4, p.suggestions.size()));
        for (const auto& s : distinctSuggestions(first, q))
            group.items.push_back(paletteSuggestionRow(s, b));
        groups.push_back(std::move(group));
    }
    if (!commandGroup.items.empty())
        groups.push_back(std::move(commandGroup));
    // Shortcuts are offered only while the text is a single word.
    if (!shortcut && q.find(' ') == std::string::npos) {
        auto matched = matchingSiteShortcuts(shortcuts, q);
        if (!matched.empty()) {
            PaletteGroup group{"Site shortcuts", {}};
            for (const auto& s : matched | std::views::take(2))
                group.items.push_back(siteShortcutRow(s));
            groups.push_back(std::move(group));
        }
    }

    // Counts characters rather than bytes: a lone "é" takes two bytes but is still too short for
    // AI rows.
    if (p.targets.aiUsable() && !address && !b.isPrivate() && !shortcut && g_utf8_strlen(q.c_str(), -1) >= 2) {
        Browser* window = &b;
        auto ask = p.targets.askAI;
        PaletteItem askItem = askRow(p, q);
        PaletteItem agent{"agent", std::nullopt, aiIcon("cursorarrow.rays"), q, "Have AI do it", "",
            [window, ask, q](bool) { ask(*window, q, true); }};
        auto browse = browseRow(p, q, "Browse for me");
        std::optional<PaletteItem> command;
        if (p.targets.startTabCommand) {
            auto start = p.targets.startTabCommand;
            command = PaletteItem{"cmd", std::nullopt, aiIcon("command"), q, "Do it in Vimek", "",
                [window, start, q](bool) { start(*window, q); }};
        }
        PaletteGroup ai{"AI", {}};
        // The tab-command test comes before the question test. "close all video tabs" puts cmd,
        // ask and agent in front; "explain this page" puts ask, agent and perhaps browse there;
        // "weather" gets a lone ask row behind the other groups. Without a startTabCommand
        // callback, command-like text goes on to the question test.
        if (looksLikeTabCommand(q) && command) {
            ai.items = {*command, askItem, agent};
            groups.insert(groups.begin(), std::move(ai));
        } else if (isQuestionLike(q)) {
            ai.items = {askItem, agent};
            if (browse)
                ai.items.push_back(*browse);
            groups.insert(groups.begin(), std::move(ai));
        } else {
            ai.items = {askItem};
            groups.push_back(std::move(ai));
        }
    }

    // The suffix is worked out from the text as typed, not the trimmed q. This group brings its
    // own "go" row, so the early return leaves the search group out and keeps that id from
    // appearing twice.
    if (p.completion && !shortcut && !completionSuffix(p.q, p.completion).empty()) {
        const std::string& c = *p.completion;
        PaletteGroup top{"Top hit",
            {PaletteItem{"complete", "https://" + c, PaletteIcon{"globe"}, c, "Open", "", openingURL(b, c)},
                PaletteItem{"go", std::nullopt, PaletteIcon{"magnifyingglass"}, q, "Search " + engine.name, "",
                    openingURL(b, q)}}};
        groups.insert(groups.begin(), std::move(top));
        return groups;
    }
    // A best score of 1250 sends the search row to the end, while 1249 leaves it first. Address
    // and shortcut rows stay first whatever the score.
    if (!shortcut && !address && best >= strongMatch)
        groups.push_back(std::move(search));
    else
        groups.insert(groups.begin(), std::move(search));
    return groups;
}

} // namespace

// Strips spaces and tabs only, so line breaks stay. For "  a b\t" the start is 2 and the last kept
// index 4, giving length 3, "a b". Blank text returns early because substr would throw on a start
// of npos.
std::string trimmedPaletteText(std::string_view text)
{
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return std::string(text.substr(start, text.find_last_not_of(" \t") - start + 1));
}

bool looksLikeTabCommand(std::string_view text)
{
    auto words = wordsOf(text);
    // The size test must come first, as front() is invalid on an empty list. "Close other tabs"
    // passes; "close tab" has too few words.
    return words.size() >= 3 && std::ranges::find(tabCommandVerbs, words.front()) != tabCommandVerbs.end();
}

std::vector<PaletteGroup> buildPaletteItems(const PaletteContext& palette)
{
    // Prefixes are looked for after trimming, so "  >tabs" still enters command mode. The empty
    // check comes first, which gives the mode builders the non-empty text they rely on.
    std::string q = trimmedPaletteText(palette.q);
    std::vector<Action> commands = paletteCommands(palette.window, palette.targets);
    if (q.empty())
        return emptyTextGroups(palette, commands);
    if (q.starts_with('>'))
        return commandModeGroups(q, commands);
    if (q.starts_with('?'))
        return questionModeGroups(palette, q);
    return typedTextGroups(palette, q, commands);
}

} // namespace vimek
