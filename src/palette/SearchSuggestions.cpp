#include "palette/SearchSuggestions.h"

#include "model/Browser.h"
#include "palette/PaletteItems.h"
#include "palette/PaletteState.h"
#include "platform/JsonCodec.h"
#include "platform/JsonParse.h"
#include "sitetools/search/Engine.h"
#include "tab/TypedText.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

std::string_view suggestionServiceID(std::string_view engineID)
{
    if (engineID == "google" || engineID == "bing" || engineID == "brave")
        return engineID;
    return "duckduckgo";
}

std::string suggestionAddress(std::string_view engineID, std::string_view text, const SuggestionHosts& hosts)
{
    std::string query = percentEncodeQueryValue(text);
    auto service = suggestionServiceID(engineID);
    if (service == "google")
        return hosts.google + "/complete/search?client=firefox&q=" + query;
    if (service == "bing")
        return hosts.bing + "/osjson.aspx?query=" + query;
    if (service == "brave")
        return hosts.brave + "/api/suggest?q=" + query;
    return hosts.duckduckgo + "/ac/?type=list&q=" + query;
}

namespace {

// The text with its control characters (C0, DEL and C1) left out; empty when it is not
// UTF-8, since such a suggestion could not be shown as it would be searched for.
std::string withoutControls(std::string_view text)
{
    std::string kept;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        // GLib reads a NUL as a broken sequence; it is a control character like the rest.
        if (*at == '\0') {
            ++at;
            continue;
        }
        gunichar c = g_utf8_get_char_validated(at, end - at);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2))
            return {};
        const char* next = g_utf8_next_char(at);
        if (!g_unichar_iscntrl(c))
            kept.append(at, next);
        at = next;
    }
    return kept;
}

} // namespace

std::optional<std::vector<std::string>> readSearchSuggestions(std::string_view body)
{
    auto parsed = json::parse(body);
    if (parsed.is_discarded() || !parsed.is_array() || parsed.size() < 2 || !parsed[1].is_array())
        return std::nullopt;
    std::vector<std::string> suggestions;
    for (const auto& item : parsed[1]) {
        if (!item.is_string())
            return std::nullopt;
        std::string text = withoutControls(item.get_ref<const std::string&>());
        if (!text.empty())
            suggestions.push_back(std::move(text));
    }
    return suggestions;
}

SearchSuggestions::SearchSuggestions(TimeSource& time, SuggestionHosts hosts)
    : m_time(time)
    , m_hosts(std::move(hosts))
{
}

void SearchSuggestions::fetch(PaletteState& palette)
{
    Browser& window = palette.window();
    std::string t = trimmedPaletteText(palette.text());
    // A question goes to the assistant and nowhere else: the suggestion service would see
    // what the user asks about the page.
    bool wanted = window.settings().boolValue("searchSuggestions", true) && !window.isPrivate()
        && g_utf8_strlen(t.c_str(), -1) >= 2 && !looksLikeURL(t) && !t.starts_with('>') && !t.starts_with('?');
    if (!wanted) {
        palette.clearSuggestions();
        return;
    }
    HttpRequest request;
    request.url = suggestionAddress(Engine::current(window.settings()).id, t, m_hosts);
    request.redirects = Redirects::Follow;
    std::uint64_t id = ++m_lastID;
    Pending& pending = m_pending.emplace_back();
    pending.id = id;
    PaletteState* state = &palette;
    pending.deadline = m_time.after(answerTimeout, [this, id] { finish(id); });
    pending.call = m_client.send(request, [this, id, state, t](HttpResult<std::unique_ptr<HttpResponse>> result) {
        Pending* entry = find(id);
        if (!entry)
            return;
        if (!result || (*result)->status() < 200 || (*result)->status() >= 300) {
            finish(id);
            return;
        }
        entry->response = std::move(*result);
        readBody(*entry->response, answerLimit, [this, id, state, t](HttpResult<HttpBody> body) {
            std::optional<std::vector<std::string>> suggestions;
            if (body && !body->truncated)
                suggestions = readSearchSuggestions(body->bytes);
            if (finish(id) && suggestions)
                state->applySuggestions(t, std::move(*suggestions));
        });
    });
}

SearchSuggestions::Pending* SearchSuggestions::find(std::uint64_t id)
{
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
    return it == m_pending.end() ? nullptr : &*it;
}

bool SearchSuggestions::finish(std::uint64_t id)
{
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == m_pending.end())
        return false;
    // Destroying the call, the response and the deadline stops each of them for good, and
    // it is safe from inside their own callbacks: the HTTP layer and the timer move the
    // callback out before running it. Nothing of this request can then run again.
    m_pending.erase(it);
    return true;
}

// Destroying each entry drops its callbacks with it, so no answer arrives afterwards.
void SearchSuggestions::cancel() { m_pending.clear(); }

} // namespace vimek
