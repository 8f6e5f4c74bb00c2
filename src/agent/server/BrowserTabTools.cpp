// The tools that work on windows, tabs and the user's library rather than inside a page.

#include "agent/server/BrowserToolExecutor.h"

#include "agent/server/ToolCall.h"
#include "agent/server/ToolResult.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "platform/OutsideText.h"
#include "platform/Settings.h"
#include "tab/TypedText.h"

#include <glib.h>

#include <algorithm>
#include <cctype>

namespace vimek {

namespace {

std::string folded(const std::string& text)
{
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    gchar* casefolded = g_utf8_casefold(valid, -1);
    std::string result(casefolded);
    g_free(casefolded);
    g_free(valid);
    return result;
}

bool isWebAddress(const std::string& url)
{
    auto colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

json::Json tabRow(const Browser& window, const Tab& tab)
{
    std::string space;
    for (const auto& s : window.spaces())
        if (s.id == tab.record().space) {
            space = s.name;
            break;
        }
    return {{"id", tab.id().string()}, {"title", tab.displayTitle()}, {"url", tab.record().url}, {"space", space},
        {"on_screen", window.activeTab() == &tab}, {"agent", tab.agentOwned()}, {"asleep", !tab.hasPage()},
        {"pinned", tab.record().pinned}};
}

// The scheme an agent's text names, when it reads as an address with one ("mailto:x",
// "javascript:..."), lower-cased; none for plain words or a host with a port
// ("localhost:3000/x").
std::optional<std::string> namedScheme(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || !std::isalpha(static_cast<unsigned char>(text[start])))
        return std::nullopt;
    size_t i = start;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    if (i >= text.size() || text[i] != ':')
        return std::nullopt;
    size_t digits = i + 1;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    if (digits > i + 1 && (digits == text.size() || text[digits] == '/' || text[digits] == '?' || text[digits] == '#'))
        return std::nullopt;
    std::string scheme = text.substr(start, i - start);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

} // namespace

std::optional<std::string> BrowserToolExecutor::addressFor(const std::string& text) const
{
    // Text that names another scheme is refused outright rather than searched for: an
    // agent that asked for javascript: or file: must learn that it can't.
    if (auto scheme = namedScheme(text); scheme && *scheme != "http" && *scheme != "https")
        return std::nullopt;
    auto url = urlForInput(text, TypedTextOptions::fromSettings(*m_services.settings,
        m_services.searchTemplate ? m_services.searchTemplate() : std::string(defaultSearchTemplate)));
    if (!url || !isWebAddress(*url))
        return std::nullopt;
    return url;
}

void BrowserToolExecutor::listTabs(const Call& call)
{
    Browser* window = call->browser();
    json::Json rows = json::Json::array();
    for (const auto& tab : window->tabs())
        rows.push_back(tabRow(*window, *tab));
    call->finish(toolJSON(rows));
}

void BrowserToolExecutor::listBookmarks(const Call& call)
{
    // The store reads its file in the background; an answer taken before that would say
    // the user has no bookmarks.
    if (!m_services.bookmarks->isLoaded()) {
        m_services.bookmarks->whenLoaded([this, call] {
            if (!call->orphaned())
                listBookmarks(call);
        });
        return;
    }
    std::vector<Bookmark> links;
    collectBookmarkLinks(m_services.bookmarks->items(), links);
    json::Json rows = json::Json::array();
    for (const auto& link : links)
        rows.push_back({{"title", link.title}, {"url", link.url.value_or("")}});
    call->finish(toolJSON(rows));
}

void BrowserToolExecutor::searchHistory(const Call& call)
{
    if (!m_services.history->isLoaded()) {
        m_services.history->whenLoaded([this, call] {
            if (!call->orphaned())
                searchHistory(call);
        });
        return;
    }
    std::string query = folded(call->arguments.text("query"));
    auto limit = static_cast<size_t>(
        call->arguments.wholeNumber("limit", defaultHistoryLimit, 0, maxHistoryLimit));
    std::vector<History::Entry> matches;
    if (!query.empty()) {
        for (auto& entry : m_services.history->entries())
            if (folded(entry.title).find(query) != std::string::npos || folded(entry.url).find(query) != std::string::npos)
                matches.push_back(std::move(entry));
    }
    // The store keeps no order of its own; the address breaks ties so answers repeat.
    std::sort(matches.begin(), matches.end(), [](const History::Entry& a, const History::Entry& b) {
        if (a.last.seconds != b.last.seconds)
            return a.last.seconds > b.last.seconds;
        return a.url < b.url;
    });
    if (matches.size() > limit)
        matches.resize(limit);
    json::Json rows = json::Json::array();
    for (const auto& entry : matches)
        rows.push_back({{"title", entry.title}, {"url", entry.url}, {"visits", entry.visits}});
    call->finish(toolJSON(rows));
}

void BrowserToolExecutor::openTab(const Call& call)
{
    auto url = addressFor(call->arguments.text("url"));
    if (!url) {
        call->finish(toolResult("Agents can open http and https addresses only.", true));
        return;
    }
    Browser* window = call->browser();
    Tab& tab = window->newTab(*url);
    tab.setAgentOwned(true);
    if (call->arguments.boolean("focus"))
        window->selectTab(tab);
    call->tabID = tab.id();
    waitForLoad(call, [call] {
        Tab* opened = call->tab();
        if (!opened) {
            call->finish(toolResult("The new tab closed before it loaded.", true));
            return;
        }
        call->finish(toolJSON({{"tab_id", opened->id().string()}, {"title", opened->displayTitle()},
            {"url", opened->record().url}}));
    });
}

void BrowserToolExecutor::askUser(const Call& call)
{
    if (m_services.activateApplication)
        m_services.activateApplication();
    // The question is the agent's: cut at once, so that no view ever lays out more than a
    // dialog can show (a label of 200,000 characters takes minutes to lay out).
    postQuestion(shownOutsideText(call->arguments.text("question"), maxQuestionCharacters, OutsideLines::Kept), [call](const std::string& answer) {
        call->finish(toolResult(answer.empty() ? "The user didn't answer." : answer, false));
    });
}

void BrowserToolExecutor::postQuestion(const std::string& text, std::function<void(const std::string&)> resume)
{
    // A newer question replaces the shown one; the call that asked the older one still
    // ends, without an answer.
    if (m_questionResume) {
        auto older = std::move(m_questionResume);
        m_questionResume = nullptr;
        older({});
    }
    Uuid id = Uuid::random();
    m_questionResume = std::move(resume);
    m_question = AgentQuestion {id, text, [this, id](const std::string& answer) {
        // The view may call this function from the question itself, which is taken down
        // here: nothing of this closure is used after that.
        BrowserToolExecutor* self = this;
        std::string given = answer;
        if (!self->m_question || self->m_question->id != id)
            return;
        auto resumeCall = std::move(self->m_questionResume);
        self->m_questionResume = nullptr;
        self->m_question.reset();
        self->m_questionChanged.emit();
        if (resumeCall)
            resumeCall(given);
    }};
    m_questionChanged.emit();
}

void BrowserToolExecutor::navigate(const Call& call)
{
    auto url = addressFor(call->arguments.text("url"));
    if (!url) {
        call->finish(toolResult("Agents can open http and https addresses only.", true));
        return;
    }
    call->tab()->navigate(*url);
    waitForLoad(call, [call] {
        Tab* tab = call->tab();
        if (!tab) {
            call->finish(toolResult("The tab closed while it loaded.", true));
            return;
        }
        call->finish(toolJSON({{"title", tab->displayTitle()}, {"url", tab->record().url}}));
    });
}

void BrowserToolExecutor::history(const Call& call, const std::string& direction)
{
    Page* page = call->page();
    if (direction == "back")
        page->goBack();
    else if (direction == "forward")
        page->goForward();
    else
        page->reload();
    waitForLoad(call, [call, direction] {
        Tab* tab = call->tab();
        std::string url = tab ? tab->record().url : std::string();
        if (direction == "back")
            call->finish(toolResult("Back at " + url, false));
        else if (direction == "forward")
            call->finish(toolResult("Forward to " + url, false));
        else
            call->finish(toolResult("Reloaded.", false));
    });
}

void BrowserToolExecutor::focusTab(const Call& call)
{
    call->browser()->selectTab(*call->tab());
    call->finish(toolResult("On screen.", false));
}

void BrowserToolExecutor::closeTab(const Call& call)
{
    call->browser()->closeTab(call->tab());
    call->finish(toolResult("Closed.", false));
}

} // namespace vimek
