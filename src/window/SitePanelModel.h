#pragma once

#include "platform/Uuid.h"

#include <sigc++/connection.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Settings;

// What the site panel shows of the site tools, which the application owns.
struct SiteTools {
    // The tracker hosts of the tab's current page, and the site's count over 7 days.
    std::function<std::size_t(const Uuid& tabID)> pageTrackers;
    std::function<std::int64_t(const std::string& site)> weekTrackers;
    // Calls back whenever the report changes, for as long as the connection lives.
    std::function<sigc::connection(std::function<void()>)> watchReport;
    // The site's boost: none when it has none, else whether it is on. Empty: no boosts.
    std::function<std::optional<bool>(const std::string& site)> boost;
    // Opens the "Privacy Report" panel; empty: no report.
    std::function<void()> openPrivacyReport;
    // Shows a section of the settings page ("sites" for the hidden elements); empty: the
    // panel leaves out "Hidden Elements…".
    std::function<void(const std::string& section)> showSettings;
};

// The connection line under the host.
std::string connectionText(const std::string& url);
bool isSecureAddress(const std::string& url);

// "No trackers on this page", "1 tracker blocked", "2 trackers here, blocking is off".
std::string trackerRowText(std::size_t count, bool blocking);
// Blocking applies to the site: the switch is on and the site is not allowed its ads.
bool blockingOn(const Settings& settings, const std::string& site);

// "Edit this site's Boost…" once the site has a boost, on or off; else "Boost this site…".
std::string boostRowText(bool hasBoost);

// A site permission and its choices in the panel.
struct PermissionKind {
    std::string raw;
    std::string label;
    // Camera, microphone, notifications and location are asked; autoplay is a plain
    // switch, allowed until blocked.
    bool asksUser;
    // The name of the choice that stores nothing, when the kind has one: pop-ups are
    // neither asked nor free until the user decides, but open one window per click.
    std::string undecided = "Ask";
};
const std::vector<PermissionKind>& permissionKinds();

// A row's choice: 0 nothing stored (Ask), 1 Allow, 2 Block.
int permissionChoice(const PermissionKind& kind, std::optional<bool> stored);
std::optional<bool> permissionDecision(int choice);

} // namespace vimek
