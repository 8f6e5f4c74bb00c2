/*
 * Keeps the quick bar's text, selection and target window, and turns them into a short list of
 * rows that can be run. The setters emit changed() so that a view can ask for the rows again.
 * buildQuickItems holds no state of its own: it picks one of three builders by the trimmed text,
 * which is empty, starts with "?" or is anything else. A row carries its own copy of the action it
 * runs, and an action that was not set makes the row do nothing.
 */
#include "palette/quick/QuickModel.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "model/Browser.h"
#include "palette/PaletteCommands.h"
#include "palette/PaletteItems.h"
#include "palette/PaletteTargets.h"
#include "platform/HostNames.h"
#include "sitetools/search/Engine.h"
#include "tab/MatchScore.h"
#include "tab/TypedText.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

namespace vimek {

namespace {

constexpr size_t maxRows = 6;
// Scored rows are added while the list holds at most this many, so it ends at 6: the text's own
// row and up to 5 others.
constexpr size_t maxScored = 5;
constexpr size_t historyLimit = 8;

struct ScoredRow {
    QRow row;
    long score;
};

QRow tabRow(Tab& tab, const QuickActions& actions)
{
    Tab* target = &tab;
    return {"t" + tab.record().id.string(), "square.on.square", tab.displayTitle(), displayHost(tab.record().url),
        [select = actions.selectTab, target](bool) {
            if (select)
                select(*target);
        }};
}

std::function<void(bool)> opening(const QuickActions& actions, std::string text)
{
    return [open = actions.openText, text = std::move(text)](bool newTab) {
        if (open)
            open(text, newTab);
    };
}

std::vector<QRow> recentRows(Browser& window, const PaletteTargets& targets, const QuickActions& actions)
{
    std::vector<QRow> rows;
    if (auto text = clipboardURLCandidate(targets)) {
        std::string host = displayHost(*text);
        rows.push_back({"paste", "doc.on.clipboard", "Paste and Go", host.empty() ? *text : host, opening(actions, *text)});
    }
    std::vector<Tab*> web;
    for (const auto& tab : window.tabs())
        if (tab->record().url.starts_with("http"))
            web.push_back(tab.get());
    // Latest first; tabs with equal times keep the window's order. After a paste row up to 6 - 1 =
    // 5 tabs follow, otherwise up to 6.
    std::ranges::stable_sort(web, [](Tab* a, Tab* b) { return a->record().lastActive > b->record().lastActive; });
    for (Tab* tab : web | std::views::take(maxRows - rows.size()))
        rows.push_back(tabRow(*tab, actions));
    return rows;
}

std::vector<QRow> askRows(Browser& window, std::string_view text, const PaletteTargets& targets, const QuickActions& actions)
{
    // Checked before the question is read, so even a lone "?" gets the row that leads to the
    // settings.
    if (!targets.aiUsable() || window.isPrivate())
        return {{"noai", "sparkle", "Set up AI to ask questions", "Settings › AI", [open = actions.openAISettings](bool) {
                     if (open)
                         open();
                 }}};
    std::string question = trimmedPaletteText(text.substr(std::min(text.find_first_not_of('?'), text.size())));
    if (question.empty())
        return {};
    Browser* asked = &window;
    if (text.starts_with("??"))
        return {{"browse", "globe.badge.chevron.backward", question, "Browse for me",
            [browse = actions.browseForMe, asked, question](bool) {
                if (browse)
                    browse(*asked, question);
            }}};
    return {{"ask", "sparkle", question, "Ask AI", [ask = actions.askAI, asked, question](bool) {
                 if (ask)
                     ask(*asked, question);
             }}};
}

std::vector<QRow> searchRows(Browser& window, const std::string& text, const PaletteTargets& targets, const QuickActions& actions)
{
    std::vector<QRow> rows;
    bool address = looksLikeURL(text);
    rows.push_back({"go", address ? "globe" : "magnifyingglass", text,
        address ? "Open address" : "Search " + Engine::current(window.settings()).name, opening(actions, text)});

    std::vector<ScoredRow> scored;
    for (const auto& tab : window.tabs()) {
        // An address match counts 100 less than a title match. A tab with title score 0 and
        // address score 120 gets 20 and enters with 20 + 60 = 80; with an address score of 100 it
        // stays out.
        long s = std::max(matchScore(text, tab->displayTitle()), matchScore(text, tab->record().url) - 100);
        if (s > 0)
            scored.push_back({tabRow(*tab, actions), s + 60});
    }
    if (targets.history && !window.isPrivate()) {
        auto entries = targets.history->search(text, historyLimit);
        long n = static_cast<long>(entries.size());
        for (long i = 0; i < n; ++i) {
            const auto& e = entries[i];
            long s = std::max(matchScore(text, e.title), matchScore(text, e.url) - 50);
            // The history search has already accepted the entry, so a low score is raised to 1
            // instead of dropping it. Its place then adds to that: of 8 entries the first gets 8 *
            // 40 = 320 more, the last 40.
            s = std::max(s, 1L);
            scored.push_back({{"h" + e.url, "clock", e.title.empty() ? e.url : e.title, displayHost(e.url), opening(actions, e.url)},
                s + (n - i) * 40});
        }
    }
    if (targets.bookmarks) {
        std::vector<Bookmark> links;
        collectBookmarkLinks(targets.bookmarks->items(), links);
        for (const auto& b : links) {
            long s = std::max(matchScore(text, b.title), matchScore(text, *b.url) - 50);
            if (s > 0)
                scored.push_back({{"b" + b.id.string(), "star", b.title, displayHost(*b.url), opening(actions, *b.url)}, s + 30});
        }
    }
    // Equal scores keep the order of collection: tabs, history, bookmarks.
    std::ranges::stable_sort(scored, [](const ScoredRow& a, const ScoredRow& b) { return a.score > b.score; });

    // One row per title and host: a bookmark and a history entry of one page show once.
    std::unordered_set<std::string> seen;
    for (auto& candidate : scored) {
        if (rows.size() > maxScored)
            break;
        // The best row comes first, so it is the one kept, and a skipped double takes up no place.
        // The text's own row is not in the set and hides nothing.
        if (seen.insert(candidate.row.title + candidate.row.sub).second)
            rows.push_back(std::move(candidate.row));
    }
    return rows;
}

} // namespace

void QuickModel::setQ(std::string q)
{
    // The same text set again still brings a moved selection back to the first row.
    if (q == m_q && m_sel == 0)
        return;
    m_q = std::move(q);
    m_sel = 0;
    m_changed.emit();
}

void QuickModel::setSel(int sel)
{
    if (sel == m_sel)
        return;
    m_sel = sel;
    m_changed.emit();
}

void QuickModel::moveSelection(int step, int count)
{
    if (count <= 0)
        return;
    // A remainder keeps the sign in C++, hence the second one: from row 0 of 6 a step of -1 gives
    // -1, then 5; from row 5 a step of 1 gives 0.
    setSel(((m_sel + step) % count + count) % count);
}

void QuickModel::reset(std::weak_ptr<Browser> browser)
{
    m_browser = std::move(browser);
    m_q.clear();
    m_sel = 0;
    // One signal after all three values are set, so a listener does not see the old text with the
    // new window.
    m_changed.emit();
}

std::vector<QRow> buildQuickItems(const QuickModel& model, const PaletteTargets& targets, const QuickActions& actions)
{
    Browser* window = model.browser();
    if (!window)
        return {};
    // Trimmed first, so " ?tea" is a question and blanks alone count as no text.
    std::string text = trimmedPaletteText(model.q());
    if (text.empty())
        return recentRows(*window, targets, actions);
    if (text.starts_with('?'))
        return askRows(*window, text, targets, actions);
    return searchRows(*window, text, targets, actions);
}

} // namespace vimek
