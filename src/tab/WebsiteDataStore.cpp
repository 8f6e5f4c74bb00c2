/*
 * Matches a data record's name to a site by comparing both as lower-cased host names.
 */
#include "tab/WebsiteDataStore.h"

#include <glib.h>

namespace vimek {

namespace {

std::string siteName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = g_ascii_tolower(c);
    if (out.starts_with("www."))
        out.erase(0, 4);
    return out;
}

} // namespace

bool websiteDataBelongsToSite(std::string_view recordName, std::string_view host)
{
    std::string name = siteName(recordName);
    std::string site = siteName(host);
    if (name.empty() || site.empty())
        return false;
    // The added dot keeps matches on label borders: "mail.example.com" belongs to "example.com",
    // "badexample.com" does not.
    return name == site || site.ends_with("." + name) || name.ends_with("." + site);
}

} // namespace vimek
