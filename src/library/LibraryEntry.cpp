#include "library/LibraryEntry.h"

#include <glib.h>

#include <memory>

namespace vimek {

namespace {

struct GFreeDeleter {
    void operator()(char* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

GText casefold(std::string_view text)
{
    // Invalid UTF-8 from a damaged store must not stop the search.
    GText valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    return GText(g_utf8_casefold(valid.get(), -1));
}

bool containsFolded(std::string_view text, const char* foldedQuery)
{
    return std::string_view(casefold(text).get()).find(foldedQuery) != std::string_view::npos;
}

} // namespace

bool LibraryEntry::matches(std::string_view query) const
{
    GText folded = casefold(query);
    return containsFolded(title, folded.get()) || containsFolded(sub, folded.get())
        || (url && containsFolded(*url, folded.get()));
}

std::optional<std::string> libraryURL(std::string_view address)
{
    std::string text(address);
    if (text.empty() || !g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr))
        return std::nullopt;
    return text;
}

std::string libraryHostLine(std::string_view address)
{
    std::string text(address);
    GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return {};
    std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    g_uri_unref(uri);
    for (size_t at; (at = host.find("www.")) != std::string::npos;)
        host.erase(at, 4);
    return host;
}

} // namespace vimek
