#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class Settings;

// The fixed identities the browser can present to sites.
extern const char* const chromeUserAgent;
extern const char* const firefoxUserAgent;
// What the browser adds to the engine's own user agent to name itself.
extern const char* const applicationUserAgentDetails;

// The default user agent: the engine's own text with its Version/… Safari/… tail, if it has
// one, replaced by the application's.
std::string withApplicationDetails(std::string_view engineUserAgent);

// Whether the site (a host; "www." and case do not matter) is listed in
// `chromeIdentitySites`, itself or as a subdomain of a listed site.
bool isChromeIdentitySite(std::string_view host, const std::vector<std::string>& chromeIdentitySites);

// The user agent the `userAgent` choice asks for ("chrome", "firefox", "custom"); none
// means the engine's own.
std::optional<std::string> userAgentOverride(const std::optional<std::string>& choice, const std::string& customUserAgent);

// A list of texts stored under a settings key; anything else reads as an empty list.
std::vector<std::string> stringList(const Settings& settings, const std::string& key);

} // namespace vimek
