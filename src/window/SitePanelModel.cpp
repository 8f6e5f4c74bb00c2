/*
 * Supplies the site panel's row texts and translates between stored site permissions and the
 * choices of a row. The functions keep no state apart from the fixed list of permission kinds,
 * which is built on first use.
 */
#include "window/SitePanelModel.h"

#include "platform/Settings.h"

namespace vimek {

bool isSecureAddress(const std::string& url)
{
    return url.starts_with("https://");
}

std::string connectionText(const std::string& url)
{
    return isSecureAddress(url) ? "Secure connection" : "Not secure: what you send can be read";
}

std::string trackerRowText(std::size_t count, bool blocking)
{
    if (count == 0)
        return "No trackers on this page";
    return std::to_string(count) + " tracker" + (count == 1 ? "" : "s") + (blocking ? " blocked" : " here, blocking is off");
}

bool blockingOn(const Settings& settings, const std::string& site)
{
    if (!settings.boolValue("adblock", true))
        return false;
    // A missing list, or a value that is not an array, means no exceptions, so blocking stays on.
    auto allowed = settings.value("adblockAllowedSites");
    if (!allowed || !allowed->is_array())
        return true;
    // The match is exact. The type check comes first because get_ref throws on an entry that is
    // not a string.
    for (const auto& entry : *allowed)
        if (entry.is_string() && entry.get_ref<const std::string&>() == site)
            return false;
    return true;
}

std::string boostRowText(bool hasBoost)
{
    return hasBoost ? "Edit this site's Boost\u2026" : "Boost this site\u2026";
}

const std::vector<PermissionKind>& permissionKinds()
{
    static const std::vector<PermissionKind> kinds = {
        {"camera", "Camera", true},
        {"microphone", "Microphone", true},
        {"notifications", "Notifications", true},
        {"location", "Location", true},
        {"autoplay", "Autoplay", false},
        {"popups", "Pop-ups", true, "One per click"},
        {"downloads", "Automatic downloads", true},
    };
    return kinds;
}

int permissionChoice(const PermissionKind& kind, std::optional<bool> stored)
{
    if (stored)
        return *stored ? 1 : 2;
    // Autoplay with nothing stored shows as 1, and permissionDecision turns 1 into a stored true,
    // so the two functions are not exact inverses there.
    return kind.asksUser ? 0 : 1;
}

std::optional<bool> permissionDecision(int choice)
{
    if (choice == 1)
        return true;
    if (choice == 2)
        return false;
    return std::nullopt;
}

} // namespace vimek
