#pragma once

#include "platform/Date.h"
#include "tab/ExternalLaunchGate.h"
#include "tab/NavigationRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Settings;

// The settings the policy reads, taken once per decision.
struct PolicySettings {
    std::string glanceModifier = "option";
    bool stripTracking = true;
    std::optional<std::string> userAgentChoice = std::string("safari");
    std::string customUserAgent;
    std::vector<std::string> chromeIdentitySites;
    std::vector<std::string> jsBlockedSites;
    std::vector<std::string> allowedSchemes;

    static PolicySettings read(const Settings& settings);
};

// What the tab does with a navigation action or a response.
struct NavigationDecision {
    enum class Kind {
        Allow,
        Cancel,
        Download,
        OpenPeek,            // cancel; show `url` in a peek over the tab
        OpenTabInBackground, // cancel; open `url` in a new tab after this one
        OpenTabInFront,      // cancel; open `url` in a new tab and select it
        LoadInstead,         // cancel; load `url` in this tab (tracking parameters removed)
        ReloadWithUserAgent, // cancel; set `userAgent` (none: the engine's own), load `url`
        OpenExternally,      // cancel; hand `url` to the application for its scheme
        AskOpenInApp,        // cancel; ask whether to hand `url` (`scheme`) to its application
        ShowRestrictedPort,  // cancel; show the error page for `url`, on a port the engine refuses
    };
    Kind kind = Kind::Allow;
    std::string url;
    std::optional<std::string> userAgent;
    std::string scheme;
    // With Allow: the page's JavaScript switch for a main-frame navigation; none leaves it.
    std::optional<bool> javaScript;
};

// One tab's navigation policy. It keeps only what it cannot learn from the engine and what
// stops it from repeating itself: the link the user last clicked in the main frame, the
// address it last cleaned of tracking parameters, and the pace of launches of other
// applications.
class NavigationPolicy {
public:
    // The page script of the main frame saw the user click a link to `url` that opens in
    // the main frame (none: a click that opens nothing there).
    void noteMainFrameClick(std::optional<std::string> url) { m_mainFrameClick = std::move(url); }

    // The schemes the web view shows itself.
    static bool isWebViewScheme(const std::string& scheme);

    NavigationDecision decideAction(const NavigationRequest& request, const PolicySettings& settings,
        const std::optional<std::string>& currentUserAgent, Date now);
    NavigationDecision decideResponse(const NavigationResponse& response, const PolicySettings& settings,
        const std::optional<std::string>& currentUserAgent);

    // The user agent a main-frame page of `url` should be shown with; none for the engine's.
    static std::optional<std::string> wantedUserAgent(const std::string& url, const PolicySettings& settings);

private:
    std::optional<NavigationDecision> mainFrameChecks(const std::string& url, const std::string& method,
        const PolicySettings& settings, const std::optional<std::string>& currentUserAgent);

    FrameTarget frameOf(const NavigationRequest& request);

    std::optional<std::string> m_mainFrameClick;
    std::optional<std::string> m_lastStripped;
    ExternalLaunchGate m_launches;
};

// Whether a Content-Disposition header asks for the response to be saved, not shown.
bool isAttachmentDisposition(const std::string& header);

} // namespace vimek
