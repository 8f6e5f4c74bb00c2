#include "tab/NotifyBridge.h"

#include <algorithm>

namespace vimek {

bool NotifyRateLimit::accept(const std::string& site, Date now)
{
    auto& times = m_sent[site];
    std::erase_if(times, [now](Date t) { return !(now.since(t) < window); });
    if (times.size() >= limit)
        return false;
    times.push_back(now);
    return true;
}

DesktopNotification notificationFor(const std::string& site, const std::optional<std::string>& title,
    const std::optional<std::string>& body, const std::optional<std::string>& tag, const std::string& tabID,
    const std::string& freshID)
{
    DesktopNotification n;
    n.id = tag && !tag->empty() ? site + "-" + *tag : freshID;
    n.title = title ? *title : site;
    // The desktop shows no subtitle: the body's first line names the site.
    n.body = body && !body->empty() ? site + "\n" + *body : site;
    n.tabID = tabID;
    return n;
}

} // namespace vimek
