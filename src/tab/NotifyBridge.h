#pragma once

#include "platform/Date.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// A page's notification, on its way to the desktop. The same id replaces an earlier one.
struct DesktopNotification {
    std::string id;
    std::string title;
    std::string body;
    // The record id of the tab that sent it; a click brings that tab back.
    std::string tabID;
};

// A window's limit on its sites' notifications: at most six shown within any 60 seconds
// per origin. Kept in memory for the window's life.
class NotifyRateLimit {
public:
    // Whether a message of `site` at `now` is accepted (and counted).
    bool accept(const std::string& site, Date now);

    static constexpr double window = 60;
    static constexpr std::size_t limit = 6;

private:
    std::map<std::string, std::vector<Date>> m_sent;
};

// The desktop notification a "show" message makes. Its title is the site alone, so a page
// cannot pass its words off as another's; the page's title and body follow in the body,
// without the control and direction marks that could dress them up. The id is
// site + "-" + tag, or `freshID` without a tag.
DesktopNotification notificationFor(const std::string& site, const std::optional<std::string>& title,
    const std::optional<std::string>& body, const std::optional<std::string>& tag, const std::string& tabID,
    const std::string& freshID);

// Whether the relay saw a gesture of the user's (a trusted key or pointer press) in the page
// just before the message: prompts wait for one.
bool relayedUserGesture(const nlohmann::json& message);

} // namespace vimek
