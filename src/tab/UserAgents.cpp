#include "tab/UserAgents.h"

#include "platform/Settings.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

// The forms these browsers send on Linux: a site that reads the platform from them offers
// the Linux download and the Linux keys.
const char* const chromeUserAgent
    = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/142.0.0.0 Safari/537.36";
const char* const firefoxUserAgent = "Mozilla/5.0 (X11; Linux x86_64; rv:145.0) Gecko/20100101 Firefox/145.0";
const char* const applicationUserAgentDetails = "Version/26.0 Safari/605.1.15";

std::string withApplicationDetails(std::string_view engineUserAgent)
{
    // The engine's own text may already end in a Version/… Safari/… pair of its own; the
    // application's takes its place, so that each token is sent once.
    std::string text(engineUserAgent);
    if (auto version = text.find(" Version/"); version != std::string::npos)
        text.erase(version);
    else if (auto safari = text.find(" Safari/"); safari != std::string::npos)
        text.erase(safari);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (text.empty())
        return applicationUserAgentDetails;
    return text + " " + applicationUserAgentDetails;
}

bool isChromeIdentitySite(std::string_view host, const std::vector<std::string>& sites)
{
    std::string h(host);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
    if (h.starts_with("www."))
        h.erase(0, 4);
    for (const auto& site : sites) {
        if (site.empty())
            continue;
        if (h == site || h.ends_with("." + site))
            return true;
    }
    return false;
}

std::optional<std::string> userAgentOverride(const std::optional<std::string>& choice, const std::string& customUserAgent)
{
    if (!choice)
        return std::nullopt;
    if (*choice == "chrome")
        return chromeUserAgent;
    if (*choice == "firefox")
        return firefoxUserAgent;
    if (*choice == "custom" && !customUserAgent.empty())
        return customUserAgent;
    return std::nullopt;
}

std::vector<std::string> stringList(const Settings& settings, const std::string& key)
{
    std::vector<std::string> out;
    auto value = settings.value(key);
    if (!value || !value->is_array())
        return out;
    for (const auto& item : *value)
        if (item.is_string())
            out.push_back(item.get<std::string>());
    return out;
}

} // namespace vimek
