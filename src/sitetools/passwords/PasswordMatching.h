#pragma once

#include "platform/WebsitePasswords.h"

#include <string>
#include <vector>

namespace vimek {

// The site a login of this page is saved for: its display host alone for an https page on
// the default port (as every login was saved before), else "scheme://host[:port]" with the
// port when it is not the scheme's default. Empty without a host.
std::string loginSiteOf(const std::string& address);

// Whether a login saved for `savedSite` applies on a page of `pageSite` (both as
// loginSiteOf gives them; a bare host is the https site of that host): the same scheme and
// port, and the same host (case aside) or a parent domain of it within one registrable
// domain. A public suffix (co.uk, github.io) is never a parent: it matches only itself.
bool loginAppliesTo(const std::string& savedSite, const std::string& pageSite);

// The logins of `saved` (kept in their order) that apply on `site`; none for an empty site.
std::vector<SavedLogin> loginsForHost(const std::vector<SavedLogin>& saved, const std::string& site);

} // namespace vimek
