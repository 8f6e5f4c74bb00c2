#include "tab/UserAgents.h"

#include "platform/Settings.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

const char* const chromeUserAgent
    = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/142.0.0.0 Safari/537.36";
const char* const firefoxUserAgent = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.15; rv:145.0) Gecko/20100101 Firefox/145.0";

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
