#include "palette/SearchSuggestions.h"

#include "model/Browser.h"
#include "palette/PaletteItems.h"
#include "palette/PaletteState.h"
#include "platform/JsonCodec.h"
#include "platform/JsonParse.h"
#include "sitetools/search/Engine.h"
#include "tab/TypedText.h"

#include <glib.h>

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

std::optional<std::vector<std::string>> readSearchSuggestions(std::string_view body)
{
    auto parsed = json::parse(body);
    if (parsed.is_discarded() || !parsed.is_array() || parsed.size() < 2 || !parsed[1].is_array())
        return std::nullopt;
    std::vector<std::string> suggestions;
    for (const auto& item : parsed[1]) {
        if (!item.is_string())
            return std::nullopt;
        suggestions.push_back(item.get<std::string>());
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
    auto pending = m_pending.emplace(m_pending.end());
    PaletteState* state = &palette;
    pending->deadline = m_time.after(answerTimeout, [this, pending] { finish(pending); });
    pending->call = m_client.send(request, [this, pending, state, t](HttpResult<std::unique_ptr<HttpResponse>> result) {
        if (!result || (*result)->status() < 200 || (*result)->status() >= 300) {
            finish(pending);
            return;
        }
        pending->response = std::move(*result);
        readBody(*pending->response, answerLimit, [this, pending, state, t](HttpResult<HttpBody> body) {
            std::optional<std::vector<std::string>> suggestions;
            if (body && !body->truncated)
                suggestions = readSearchSuggestions(body->bytes);
            finish(pending);
            if (suggestions)
                state->applySuggestions(t, std::move(*suggestions));
        });
    });
}

void SearchSuggestions::finish(std::list<Pending>::iterator pending)
{
    // The call and the response may be what is running now: let them go on a later turn.
    auto done = std::make_shared<Pending>(std::move(*pending));
    m_pending.erase(pending);
    done->deadline.cancel();
    g_idle_add_once([](gpointer data) { delete static_cast<std::shared_ptr<Pending>*>(data); }, new std::shared_ptr<Pending>(done));
}

void SearchSuggestions::cancel() { m_pending.clear(); }

} // namespace vimek
