#include "ai/WebSearch.h"

#include "platform/HexDigit.h"
#include "platform/HttpClient.h"
#include "platform/TextCase.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace vimek {

namespace {

// The engine's own form on this system: the search pages answer it as they answer a browser.
constexpr const char* userAgent = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) "
                                  "Version/17.0 Safari/605.1.15";
constexpr std::size_t resultLimit = 4;
constexpr std::size_t pageLimit = 4 * 1024 * 1024;

std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() + 0 && hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The decoded value of the first query item named `name`, when it has one.
std::optional<std::string> queryValue(std::string_view link, std::string_view name)
{
    auto mark = link.find('?');
    if (mark == std::string_view::npos)
        return std::nullopt;
    auto query = link.substr(mark + 1);
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const auto amp = query.find('&');
        const auto item = query.substr(0, amp);
        const auto equals = item.find('=');
        if (item.substr(0, equals) == name) {
            if (equals == std::string_view::npos || equals + 1 == item.size())
                return std::nullopt;
            return percentDecoded(item.substr(equals + 1));
        }
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

bool endsWithDomain(const std::string& host, std::string_view domain)
{
    return !domain.empty() && host.size() >= domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0;
}

class SearchOperation final : public AICall::Operation {
public:
    void cancel() override
    {
        done = nullptr;
        call.cancel();
        response.reset();
    }
    void finish(Result<std::vector<std::string>> result)
    {
        if (auto d = std::move(done)) {
            done = nullptr;
            d(std::move(result));
        }
    }

    std::function<void(Result<std::vector<std::string>>)> done;
    HttpCall call;
    std::unique_ptr<HttpResponse> response;
};

} // namespace

std::string encodeQueryValue(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (g_ascii_isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::vector<std::string> searchResultLinks(std::string_view html, std::string_view engineDomain)
{
    static constexpr std::string_view marker = "result__a\" href=\"";
    const auto domain = asciiLowered(std::string(engineDomain));
    std::vector<std::string> links;
    std::vector<std::string> seen;
    for (auto at = html.find(marker); at != std::string_view::npos && links.size() < resultLimit;
         at = html.find(marker, at + 1)) {
        const auto start = at + marker.size();
        const auto end = html.find('"', start);
        if (end == std::string_view::npos || end == start)
            continue;
        std::string link(html.substr(start, end - start));
        replaceAll(link, "&amp;", "&");
        if (link.starts_with("//"))
            link = "https:" + link;
        if (auto target = queryValue(link, "uddg"))
            link = *target;
        GUri* uri = g_uri_parse(link.c_str(), G_URI_FLAGS_NONE, nullptr);
        if (!uri)
            continue;
        const std::string scheme = asciiLowered(g_uri_get_scheme(uri));
        const char* hostText = g_uri_get_host(uri);
        const std::string host = hostText ? asciiLowered(hostText) : std::string();
        g_uri_unref(uri);
        if (!scheme.starts_with("http") || host.empty())
            continue;
        if (std::find(seen.begin(), seen.end(), host) != seen.end())
            continue;
        seen.push_back(host);
        if (endsWithDomain(host, domain))
            continue;
        links.push_back(std::move(link));
    }
    return links;
}

AICall webSearch(HttpClient& http, const std::string& query, std::function<void(Result<std::vector<std::string>>)> done,
    const WebSearchEngine& engine)
{
    auto operation = std::make_shared<SearchOperation>();
    operation->done = std::move(done);
    HttpRequest request;
    request.url = engine.address + "?q=" + encodeQueryValue(query);
    request.setHeader("User-Agent", userAgent);
    request.redirects = Redirects::Follow;
    std::weak_ptr<SearchOperation> weak = operation;
    operation->call = http.send(request, [weak, domain = engine.domain](HttpResult<std::unique_ptr<HttpResponse>> response) {
        auto self = weak.lock();
        if (!self)
            return;
        if (!response) {
            self->finish(fail("The web search failed: " + response.error().message));
            return;
        }
        if ((*response)->status() < 200 || (*response)->status() > 299) {
            self->finish(fail("The search engine answered with status " + std::to_string((*response)->status())
                + ", so there are no results to read."));
            return;
        }
        self->response = std::move(*response);
        readBody(*self->response, pageLimit, [weak, domain](HttpResult<HttpBody> body) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!body) {
                self->finish(fail("The web search failed: " + body.error().message));
                return;
            }
            gchar* valid = g_utf8_make_valid(body->bytes.c_str(), static_cast<gssize>(body->bytes.size()));
            std::string html(valid);
            g_free(valid);
            self->finish(searchResultLinks(html, domain));
        });
    });
    return AICall(operation);
}

} // namespace vimek
