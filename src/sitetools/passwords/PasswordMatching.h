#pragma once

#include "platform/WebsitePasswords.h"

#include <string>
#include <vector>

namespace vimek {

// Whether a login saved for `savedHost` applies on a page of `host`: the same host (case
// aside), or a parent domain of it within one registrable domain. A public suffix (co.uk,
// github.io) is never a parent: it matches only itself.
bool loginAppliesTo(const std::string& savedHost, const std::string& host);

// The logins of `saved` (kept in their order) that apply on `host`; none for an empty host.
std::vector<SavedLogin> loginsForHost(const std::vector<SavedLogin>& saved, const std::string& host);

} // namespace vimek
