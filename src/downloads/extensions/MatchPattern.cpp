/*
 * Tests a URL against a host pattern by scheme, then host, then path, with scheme and host
 * compared in lower case. A URL that does not parse matches nothing, nor does a pattern without
 * "://" or a slash after its host, "<all_urls>" excepted.
 */
#include "downloads/extensions/MatchPattern.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool matchesPattern(const std::string& pattern, const std::string& url)
{
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return false;
    std::string scheme = lower(g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "");
    std::string host = lower(g_uri_get_host(uri) ? g_uri_get_host(uri) : "");
    std::string path = g_uri_get_path(uri) ? g_uri_get_path(uri) : "";
    if (path.empty())
        path = "/";
    // The query is matched as part of the path, so a pattern path without a closing * fails on a
    // URL that has one.
    if (const char* query = g_uri_get_query(uri))
        path += std::string("?") + query;
    // The parts were copied into strings, so the URI can go before the many returns below.
    g_uri_unref(uri);
    bool web = scheme == "http" || scheme == "https";
    if (pattern == "<all_urls>")
        return web || scheme == "file";
    auto split = pattern.find("://");
    if (split == std::string::npos)
        return false;
    std::string wantScheme = lower(pattern.substr(0, split));
    auto pathStart = pattern.find('/', split + 3);
    if (pathStart == std::string::npos)
        return false;
    std::string wantHost = lower(pattern.substr(split + 3, pathStart - split - 3));
    std::string wantPath = pattern.substr(pathStart);
    if (wantScheme == "*" ? !web : wantScheme != scheme)
        return false;
    if (auto colon = wantHost.rfind(':'); colon != std::string::npos && wantHost.find(']') == std::string::npos)
        wantHost.erase(colon);
    if (wantHost != "*") {
        if (wantHost.starts_with("*.")) {
            // For "*.example.com" the base is example.com: it takes example.com and a.example.com,
            // while the added dot keeps out badexample.com.
            std::string base = wantHost.substr(2);
            if (host != base && !host.ends_with("." + base))
                return false;
        } else if (host != wantHost) {
            return false;
        }
    }
    return g_pattern_match_simple(wantPath.c_str(), path.c_str());
}

} // namespace vimek
