#pragma once

#include <string>
#include <string_view>

namespace vimek {

// The host of an address as written, with one leading "www." (lower case only) removed;
// empty when the text is not an absolute address with a host. Shown to the user in titles,
// toasts and dialogs. Keeps no state; callable from any thread.
std::string displayHost(std::string_view address);

// The key per-site lists and stores use: the display host in lower case, then again
// without one leading "www.".
std::string siteKey(std::string_view address);
std::string siteKeyOfHost(std::string_view displayHost);

// Whether `host` is `domain` or one of its subdomains, ignoring ASCII case: "m.youtube.com"
// is in "youtube.com", "notyoutube.com" is not. An empty domain holds no host.
bool hostInDomain(std::string_view host, std::string_view domain);

} // namespace vimek
