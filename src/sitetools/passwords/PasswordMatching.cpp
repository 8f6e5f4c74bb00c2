#include "sitetools/passwords/PasswordMatching.h"

#include "platform/HostNames.h"

#include <glib.h>
#include <libpsl.h>

#include <optional>

namespace vimek {

namespace {

std::string lower(const std::string& text)
{
    char* down = g_ascii_strdown(text.c_str(), -1);
    std::string out(down);
    g_free(down);
    return out;
}

// The host's registrable domain (example.co.uk, user.github.io), or empty when the host is
// a public suffix itself or has none.
std::string registrableDomain(const std::string& host)
{
    static const psl_ctx_t* list = psl_latest(nullptr);
    if (!list)
        return "";
    const char* domain = psl_registrable_domain(list, host.c_str());
    return domain ? std::string(domain) : std::string();
}

struct LoginSite {
    std::string scheme;
    std::string host;
    int port = -1; // -1: the scheme's default
};

int defaultPort(const std::string& scheme)
{
    return scheme == "http" ? 80 : scheme == "https" ? 443 : -1;
}

// A saved or page site: "scheme://host[:port]", or a bare host, which is the https site of
// that host (every login saved before sites had a scheme and port was an https one, or
// localhost's, which is taken as https too: it is never offered to plain http).
std::optional<LoginSite> parseSite(const std::string& text)
{
    if (text.find("://") == std::string::npos)
        return text.empty() ? std::nullopt : std::optional<LoginSite>(LoginSite{"https", lower(text), -1});
    GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NON_DNS, nullptr);
    if (!uri)
        return std::nullopt;
    LoginSite site;
    site.scheme = lower(g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "");
    site.host = lower(g_uri_get_host(uri) ? g_uri_get_host(uri) : "");
    site.port = g_uri_get_port(uri);
    g_uri_unref(uri);
    if (site.port == defaultPort(site.scheme))
        site.port = -1;
    if (site.host.empty())
        return std::nullopt;
    return site;
}

bool hostApplies(const std::string& saved, const std::string& page)
{
    if (saved.empty() || page.empty())
        return false;
    if (saved == page)
        return true;
    if (page.size() <= saved.size() || !page.ends_with("." + saved))
        return false;
    // A parent counts only inside one registrable domain: a login for co.uk or github.io
    // would otherwise be offered to every site under it.
    auto domain = registrableDomain(saved);
    return !domain.empty() && domain == registrableDomain(page);
}

} // namespace

std::string loginSiteOf(const std::string& address)
{
    auto host = displayHost(address);
    auto site = host.empty() ? std::nullopt : parseSite(address);
    if (!site)
        return "";
    // An IPv6 host keeps the brackets an address needs around it, so the site reads back.
    if (host.find(':') != std::string::npos)
        host = "[" + host + "]";
    if (site->scheme == "https" && site->port < 0)
        return host;
    std::string out = site->scheme + "://" + host;
    if (site->port >= 0)
        out += ":" + std::to_string(site->port);
    return out;
}

bool loginAppliesTo(const std::string& savedSite, const std::string& pageSite)
{
    auto saved = parseSite(savedSite);
    auto page = parseSite(pageSite);
    // The scheme and the port must be the page's own: a login saved on https never goes
    // to a plain http page, nor to another server on another port of the same host.
    if (!saved || !page || saved->scheme != page->scheme || saved->port != page->port)
        return false;
    return hostApplies(saved->host, page->host);
}

std::vector<SavedLogin> loginsForHost(const std::vector<SavedLogin>& saved, const std::string& host)
{
    std::vector<SavedLogin> out;
    if (host.empty())
        return out;
    for (const auto& login : saved)
        if (loginAppliesTo(login.host, host))
            out.push_back(login);
    return out;
}

} // namespace vimek
