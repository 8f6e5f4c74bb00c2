#pragma once

#include "ai/AICall.h"
#include "platform/Error.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class HttpClient;

// A search engine's plain-HTML results page: result links carry the class "result__a" and
// outside links are wrapped in a redirect that holds the target in "uddg".
struct WebSearchEngine {
    std::string address = "https://html.duckduckgo.com/html/";
    std::string domain = "duckduckgo.com"; // hosts ending in it are the engine's own pages
};

// A handful of web pages for a question: at most four http or https addresses, one per
// host, in the order of the results. A page without results gives none; a transport
// failure or an answer other than 2xx (a captcha, a 503) is an error.
[[nodiscard]] AICall webSearch(HttpClient& http, const std::string& query,
    std::function<void(Result<std::vector<std::string>>)> done, const WebSearchEngine& engine = {});

// The result addresses of a results page.
std::vector<std::string> searchResultLinks(std::string_view html, std::string_view engineDomain);

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so
// that "&", "=" and "+" in a query stay part of it.
std::string encodeQueryValue(std::string_view text);

} // namespace vimek
