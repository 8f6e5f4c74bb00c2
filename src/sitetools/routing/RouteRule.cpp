/*
 * Stores routing rules as JSON and decides whether a rule's pattern matches an address.
 * routePatternMatches() normalises the pattern, takes host and path from the URL, then compares
 * plain hosts directly and leaves paths and wildcards to fnmatch.
 */
#include "sitetools/routing/RouteRule.h"

#include <glib.h>

#include <fnmatch.h>

namespace vimek {

void toJson(json::Json& j, const RouteRule& rule)
{
    json::put(j, "id", rule.id);
    json::put(j, "pattern", rule.pattern);
    json::put(j, "space", rule.space);
    json::put(j, "on", rule.on);
}

void fromJson(const json::Json& j, RouteRule& rule)
{
    json::require(j, "id", rule.id);
    json::require(j, "pattern", rule.pattern);
    json::require(j, "space", rule.space);
    json::require(j, "on", rule.on);
}

namespace {

// Changes ASCII letters alone, so the bytes of UTF-8 text stay intact and the locale plays no
// part.
std::string lower(std::string_view text)
{
    std::string out(text);
    for (auto& c : out)
        c = static_cast<char>(g_ascii_tolower(c));
    return out;
}

// Horizontal white space only: spaces and tabs, never line breaks.
std::string_view trimHorizontal(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

void dropPrefix(std::string& text, std::string_view prefix)
{
    if (text.starts_with(prefix))
        text.erase(0, prefix.size());
}

} // namespace

std::string routePatternForHost(std::string_view host)
{
    std::string pattern = lower(host);
    dropPrefix(pattern, "www.");
    return pattern;
}

bool routePatternMatches(std::string_view pattern, const std::string& url)
{
    std::string p = lower(trimHorizontal(pattern));
    dropPrefix(p, "https://");
    dropPrefix(p, "http://");
    dropPrefix(p, "www.");
    if (p.empty())
        return false;

    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED_PATH, nullptr);
    if (!uri)
        return false;
    const char* rawHost = g_uri_get_host(uri);
    std::string host = rawHost ? lower(rawHost) : "";
    std::string path = g_uri_get_path(uri);
    // Host and path were copied into strings above because the GUri owns the originals.
    g_uri_unref(uri);
    if (host.empty())
        return false;
    dropPrefix(host, "www.");

    std::string base = p.starts_with("*.") ? p.substr(2) : p;
    bool hasPath = p.find('/') != std::string::npos;
    // The added dot keeps matches on label borders: "example.com" matches "a.example.com" but not
    // "badexample.com".
    if (!hasPath && base.find('*') == std::string::npos)
        return host == base || host.ends_with("." + base);

    std::string glob = p;
    std::string subject = host;
    if (hasPath) {
        // Makes a path pattern match as a prefix: "example.com/docs" becomes "example.com/docs*",
        // which fits "example.com/docs/a" and "example.com/docs2" alike.
        if (!glob.ends_with('*'))
            glob += '*';
        gchar* decoded = g_uri_unescape_string(path.c_str(), nullptr);
        // Unescaping gives null for a path it can't decode; the encoded path is used then.
        std::string decodedPath = decoded ? decoded : path;
        g_free(decoded);
        subject += decodedPath.empty() ? "/" : decodedPath;
    }
    return fnmatch(glob.c_str(), subject.c_str(), 0) == 0;
}

} // namespace vimek
