#pragma once

#include <string>

namespace vimek {

// Whether the address is a web address on a port the engine never connects to: ports of
// other services (mail, FTP, IRC…) that a page could otherwise use to talk to them. The
// engine gives such a navigation an empty page and refuses any page shown for the address,
// so the browser says so itself.
bool usesRestrictedPort(const std::string& url);

} // namespace vimek
