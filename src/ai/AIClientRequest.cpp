// Building provider requests and wording their failures.

#include "ai/AIClient.h"
#include "platform/JsonParse.h"
#include "ai/AIProvider.h"

#include <glib.h>

#include <cmath>
#include <cstdlib>

namespace vimek {

namespace {

// The result is a view into the caller's text and lives no longer than it. For " ab\t" the start
// is 1 and the end 2, which gives a length of 2. Blank text gives an empty view.
std::string_view trimSpacesAndTabs(std::string_view text)
{
    auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    auto end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// The two parts of an address that decide whether it may be used. An empty string means the part
// was absent.
struct ParsedURL {
    std::string scheme;
    std::string host;
};

// Gives nothing for text that isn't a valid absolute address. The strings from GLib belong to
// `uri`, so they are copied before it is released.
std::optional<ParsedURL> parseURL(const std::string& text)
{
    GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return std::nullopt;
    ParsedURL parsed;
    const char* scheme = g_uri_get_scheme(uri);
    const char* host = g_uri_get_host(uri);
    parsed.scheme = scheme ? scheme : "";
    parsed.host = host ? host : "";
    g_uri_unref(uri);
    return parsed;
}

// Bytes that aren't valid UTF-8 become replacement characters. The length is passed because a view
// need not end in a null byte, and the new string from GLib must be freed here.
std::string validUTF8(std::string_view bytes)
{
    gchar* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
    std::string text(valid);
    g_free(valid);
    return text;
}

} // namespace

// Reads one "Name: value" pair per line. Lines that don't fit are skipped without an error, and
// repeated names are kept in their order.
std::vector<std::pair<std::string, std::string>> AIClient::parseExtraHeaders(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t lineStart = 0;
    // For "A: 1\r\nB: 2" the lines are "A: 1", an empty one between \r and \n, which is skipped,
    // and "B: 2". The last line sets `lineStart` to size() + 1, which ends the loop.
    while (lineStart <= text.size()) {
        auto lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // Leading colons only separate empty parts, so the name starts after them.
        auto nameStart = line.find_first_not_of(':');
        if (nameStart == std::string_view::npos)
            continue;
        auto colon = line.find(':', nameStart);
        // Only the first colon after the name splits, so "X-Tag: a:b" has the value "a:b".
        // "X-Tag:" with nothing behind the colon is dropped.
        if (colon == std::string_view::npos || colon + 1 >= line.size())
            continue;
        std::string_view name = trimSpacesAndTabs(line.substr(nameStart, colon - nameStart));
        std::string_view value = trimSpacesAndTabs(line.substr(colon + 1));
        if (name.empty())
            continue;
        headers.emplace_back(std::string(name), std::string(value));
    }
    return headers;
}

// The address is checked before a request exists, so the key is not put into one for a refused
// address.
Result<HttpRequest> AIClient::makeRequest(const std::string& path, const AIConfig& config,
    const std::optional<json::Json>& body, const std::optional<std::string>& key)
{
    std::string_view base = trimSpacesAndTabs(config.baseURL);
    // Slashes are cut from both ends so that the join has exactly one: a base ending in "/v1/"
    // with the path "/models" ends in "/v1/models".
    while (!base.empty() && base.front() == '/')
        base.remove_prefix(1);
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    std::string address = std::string(base) + path;

    auto url = parseURL(address);
    if (!url || url->scheme.empty())
        return fail("The base URL isn't a valid address.");
    // Plain http would carry the key and the conversation unencrypted over the network, so it is
    // accepted only when the host is this computer.
    bool allowed = url->scheme == "https" || (url->scheme == "http" && isLocalHost(url->host));
    if (!allowed)
        return fail("Use an https:// base URL. Plain http is only allowed for localhost.");

    HttpRequest request;
    request.url = address;
    request.method = body ? "POST" : "GET";
    // A key must never follow a redirect to another host.
    request.redirects = Redirects::Refuse;
    request.setHeader("Content-Type", "application/json");
    // A local server may need no key, so an absent or empty one is no error. An `auth` value
    // outside these three sends no key header either.
    if (key && !key->empty()) {
        if (config.auth == "bearer")
            request.setHeader("Authorization", "Bearer " + *key);
        else if (config.auth == "x-api-key")
            request.setHeader("x-api-key", *key);
        else if (config.auth == "header" && !config.header.empty())
            request.setHeader(config.header, *key);
    }
    if (config.isAnthropicFormat())
        request.setHeader("anthropic-version", "2023-06-01");
    for (auto& [name, value] : parseExtraHeaders(config.extraHeaders))
        request.setHeader(name, value);
    // Invalid UTF-8 is replaced while writing, where the default dump would throw. Bad bytes in a
    // turn's text therefore don't stop the request.
    if (body)
        request.body = body->dump(-1, ' ', false, json::Json::error_handler_t::replace);
    return request;
}

std::string AIClient::statusMessage(int status, std::string_view body)
{
    std::optional<std::string> detail;
    auto parsed = json::parse(body);
    // Two shapes are understood: an `error` object with a `message` string, and an `error` that is
    // itself a string.
    if (parsed.is_object() && parsed.contains("error")) {
        const auto& error = parsed["error"];
        if (error.is_object() && error.contains("message") && error["message"].is_string())
            detail = error["message"].get<std::string>();
        else if (error.is_string())
            detail = error.get<std::string>();
    }
    // The cut at 300 bytes can split a character, so the text is made valid after cutting, not
    // before.
    if (!detail)
        detail = validUTF8(body.substr(0, 300));

    const std::string code = std::to_string(status);
    switch (status) {
    case 401:
    case 403:
        return "The provider didn't accept the key (" + code + "). Check it in Settings › AI.";
    case 404:
        return "The provider doesn't know that model or address (404). Pick another model in Settings › AI. " + *detail;
    case 429:
        return "The provider is rate-limiting you right now (429). Wait a moment and try again.";
    case 503:
    case 529:
        return "The provider is overloaded (" + code + "). Try again in a minute.";
    default:
        return "The provider answered " + code + ": " + *detail;
    }
}

AIError AIClient::networkError(const HttpError& error, const AIConfig& config)
{
    // A local model server that isn't started is the likeliest cause here, so this hint comes
    // before the general wording. For other hosts both failures reach the default case below.
    if (error.kind == HttpFailure::CannotConnect || error.kind == HttpFailure::CannotFindHost) {
        auto url = parseURL(config.baseURL);
        if (url && isLocalHost(url->host)) {
            std::string server = config.provider == "lmstudio" ? "LM Studio's server" : "Ollama";
            return AIError{"Couldn't reach the model on this computer at " + config.baseURL + ". Is " + server + " running?"};
        }
    }
    switch (error.kind) {
    case HttpFailure::Offline:
        return AIError{"You're offline, so the AI can't be reached."};
    case HttpFailure::TimedOut:
        return AIError{"The provider took too long to answer. Try again, or pick a faster model."};
    case HttpFailure::Cancelled:
        // The caller's own cancel never comes here; this is the connection being shut.
        return AIError{"The connection to the provider was closed before the answer was complete."};
    default:
        return AIError{"Couldn't reach the provider: " + error.message};
    }
}

// These statuses can pass with time. Others, such as 401 or 404, would give the same answer again.
bool AIClient::isRetryStatus(int status)
{
    switch (status) {
    case 408:
    case 409:
    case 429:
    case 500:
    case 502:
    case 503:
    case 504:
    case 529:
        return true;
    default:
        return false;
    }
}

// Without a usable header the wait doubles: 1.5, 3, 6 and then 12 seconds for attempts 0 to 3, and
// it stays at 12 from there.
double AIClient::retryDelay(const std::optional<std::string>& retryAfter, int attempt)
{
    constexpr double longest = 12;
    // strtod skips leading blanks and reads empty text as 0 with `end` at the terminator, so both
    // are turned away first.
    if (retryAfter && !retryAfter->empty() && !std::isspace(static_cast<unsigned char>(retryAfter->front()))) {
        char* end = nullptr;
        double seconds = std::strtod(retryAfter->c_str(), &end);
        // The whole text must be a number: "5" gives 5, while "5s" or a date falls through to the
        // doubling wait. Then "-3" becomes 0 and "60" becomes 12. NaN is excluded because min and
        // max can't bound it.
        if (end && *end == '\0' && !std::isnan(seconds))
            return std::min(std::max(seconds, 0.0), longest);
    }
    return std::min(1.5 * std::pow(2.0, attempt), longest);
}

} // namespace vimek
