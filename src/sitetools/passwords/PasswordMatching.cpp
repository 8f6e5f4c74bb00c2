#include "sitetools/passwords/PasswordMatching.h"

#include <glib.h>
#include <libpsl.h>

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

} // namespace

bool loginAppliesTo(const std::string& savedHost, const std::string& host)
{
    auto saved = lower(savedHost);
    auto page = lower(host);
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
