/*
 * Each fetch is a record in m_fetches, and its callbacks look it up again by number. A request
 * leads to answered, which either sends the next request for a redirect or reads the body. Success
 * and failure both end in finish, which takes the record out, parses a body on a thread of its own
 * and reports on the main loop.
 */
#include "app/HttpFeedSource.h"

#include "library/FeedParser.h"
#include "model/Browser.h"
#include "platform/MainLoopPost.h"

#include <glib.h>

#include <thread>

namespace vimek {

// Holds what must outlast a single request: the redirect count carries over from hop to hop, and
// the call and response stay alive while they are being answered and read.
struct HttpFeedSource::Fetch {
    std::string url;
    int redirects = 0;
    Done done;
    HttpCall call;
    std::unique_ptr<HttpResponse> response;
};

namespace {

// The redirect's target against the address that sent it, when it is a web address.
std::optional<std::string> redirectTarget(const std::string& from, const std::string& location)
{
    GError* error = nullptr;
    char* resolved = g_uri_resolve_relative(from.c_str(), location.c_str(), G_URI_FLAGS_NONE, &error);
    if (!resolved) {
        g_clear_error(&error);
        return std::nullopt;
    }
    std::string target = resolved;
    g_free(resolved);
    char* scheme = g_uri_parse_scheme(target.c_str());
    bool web = scheme && (g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0);
    g_free(scheme);
    return web ? std::optional(target) : std::nullopt;
}

} // namespace

HttpFeedSource::HttpFeedSource(double timeoutSeconds)
    : m_http(timeoutSeconds)
{
}

HttpFeedSource::~HttpFeedSource() = default;

void HttpFeedSource::fetch(const std::string& url, Done done)
{
    int id = ++m_nextID;
    auto fetch = std::make_shared<Fetch>();
    fetch->url = url;
    fetch->done = std::move(done);
    // Stored before the request goes out, because request() looks the record up by its number.
    m_fetches[id] = fetch;
    request(id);
}

void HttpFeedSource::request(int id)
{
    auto& fetch = *m_fetches.at(id);
    HttpRequest request;
    request.url = fetch.url;
    request.setHeader("Accept", "application/rss+xml, application/atom+xml, application/xml;q=0.9, */*;q=0.8");
    // Redirects are followed here, one by one, so that each target is checked.
    request.redirects = Redirects::Refuse;
    fetch.call = m_http.send(request, [this, id](auto result) { answered(id, std::move(result)); });
}

void HttpFeedSource::answered(int id, HttpResult<std::unique_ptr<HttpResponse>> result)
{
    auto it = m_fetches.find(id);
    if (it == m_fetches.end())
        return;
    auto& fetch = *it->second;
    if (!result)
        return finish(id, std::nullopt);
    int status = (*result)->status();
    if (status >= 300 && status < 400) {
        auto location = (*result)->header("Location");
        auto target = location ? redirectTarget(fetch.url, *location) : std::nullopt;
        // The count rises before it is compared, so with a limit of 3 the third redirect is still
        // followed and the fourth ends the fetch.
        if (!target || ++fetch.redirects > redirectLimit)
            return finish(id, std::nullopt);
        fetch.url = *target;
        // The answered call is let go on a later turn, outside its own callback.
        auto answeredCall = std::make_shared<HttpCall>(std::move(fetch.call));
        postToMainLoop([answeredCall] {});
        return request(id);
    }
    // The record keeps the response while its body is being read.
    fetch.response = std::move(*result);
    readBody(*fetch.response, bodyLimit, [this, id](HttpResult<HttpBody> body) {
        // A body cut off at the limit counts as a failure; no part of it is parsed.
        if (!body || body->truncated)
            return finish(id, std::nullopt);
        finish(id, std::move(body->bytes));
    });
}

void HttpFeedSource::finish(int id, std::optional<std::string> body)
{
    auto it = m_fetches.find(id);
    if (it == m_fetches.end())
        return;
    auto fetch = it->second;
    // Once the record is out, a second finish for this number does nothing; the local pointer
    // keeps its contents alive.
    m_fetches.erase(it);
    // The call and the response are in the middle of calling back: they go on a later turn.
    postToMainLoop([fetch] {});
    Done done = std::move(fetch->done);
    // Posted rather than called here, so `done` never runs inside fetch() or an HTTP callback.
    if (!body)
        return postToMainLoop([done] { done(std::nullopt); });
    // The thread takes this token instead of `this`, so parsing can outlast the object; the token
    // is checked back on the main loop before the entries are delivered.
    std::weak_ptr<int> alive = m_alive;
    std::thread([alive, done, bytes = std::move(*body)] {
        auto entries = parseFeed(bytes, Browser::feedEntryLimit);
        std::vector<FeedItem> items;
        items.reserve(entries.size());
        for (auto& e : entries)
            items.push_back({std::move(e.title), std::move(e.link)});
        postToMainLoop([alive, done, items = std::move(items)]() mutable {
            if (!alive.expired())
                done(std::move(items));
        });
    }).detach();
}

} // namespace vimek
