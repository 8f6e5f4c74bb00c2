#include "library/LibraryEntry.h"

#include <glib.h>

#include <memory>
#include <utility>

namespace vimek {

namespace {

struct GFreeDeleter {
    void operator()(char* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

GText casefold(std::string_view text)
{
    if (text.empty())
        return GText(g_strdup(""));
    // Invalid UTF-8 from a damaged store must not stop the search.
    GText valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    return GText(g_utf8_casefold(valid.get(), -1));
}

} // namespace

bool LibraryEntry::matches(std::string_view query) const { return matchesFolded(foldLibraryQuery(query)); }

bool LibraryEntry::matchesFolded(const std::string& foldedQuery) const
{
    // Title, second line and address, folded one after another with a NUL between them:
    // typed text holds no NUL, so no match runs from one into the next.
    if (!m_folded) {
        std::string all;
        for (auto text : {std::string_view(title), std::string_view(sub), url ? std::string_view(*url) : std::string_view()}) {
            all += casefold(text).get();
            all += '\0';
        }
        m_folded = std::move(all);
    }
    return m_folded->find(foldedQuery) != std::string::npos;
}

std::string foldLibraryQuery(std::string_view query) { return casefold(query).get(); }


namespace {

// The address as a URL, and its host without "www.", from one reading.
std::pair<std::optional<std::string>, std::string> readAddress(std::string_view address)
{
    std::string text(address);
    GUri* uri = text.empty() ? nullptr : g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return {std::nullopt, {}};
    std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    g_uri_unref(uri);
    for (size_t at; (at = host.find("www.")) != std::string::npos;)
        host.erase(at, 4);
    return {std::move(text), std::move(host)};
}

} // namespace

std::optional<std::string> libraryURL(std::string_view address) { return readAddress(address).first; }

std::string libraryHostLine(std::string_view address) { return readAddress(address).second; }

void setLibraryAddress(LibraryEntry& entry, std::string_view address)
{
    auto [url, host] = readAddress(address);
    entry.url = std::move(url);
    entry.sub = std::move(host);
}

} // namespace vimek
