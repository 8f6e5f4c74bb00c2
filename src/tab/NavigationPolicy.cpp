#include "tab/NavigationPolicy.h"

#include "platform/Settings.h"
#include "tab/RestrictedPorts.h"
#include "tab/TrackingParams.h"
#include "tab/UserAgents.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <memory>

namespace vimek {

namespace {

struct AddressParts {
    std::string scheme;
    std::string host;
};

std::optional<AddressParts> partsOf(const std::string& url)
{
    if (url.empty())
        return std::nullopt;
    std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED, nullptr), g_uri_unref);
    if (!uri)
        return std::nullopt;
    AddressParts parts;
    if (const char* s = g_uri_get_scheme(uri.get()))
        parts.scheme = s;
    if (const char* h = g_uri_get_host(uri.get()))
        parts.host = h;
    return parts;
}

bool isHttp(const std::string& scheme)
{
    return scheme.starts_with("http");
}

bool isGet(const std::string& method)
{
    return method.empty() || g_ascii_strcasecmp(method.c_str(), "GET") == 0;
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

PolicySettings PolicySettings::read(const Settings& settings)
{
    PolicySettings s;
    s.glanceModifier = settings.stringValue("glanceModifier", "option");
    s.stripTracking = settings.boolValue("stripTracking", true);
    if (auto choice = settings.value("userAgent"); choice && choice->is_string())
        s.userAgentChoice = choice->get<std::string>();
    else
        s.userAgentChoice.reset();
    s.customUserAgent = settings.stringValue("customUserAgent");
    s.chromeIdentitySites = stringList(settings, "chromeIdentitySites");
    s.jsBlockedSites = stringList(settings, "jsBlockedSites");
    s.allowedSchemes = stringList(settings, "allowedSchemes");
    return s;
}

bool NavigationPolicy::isWebViewScheme(const std::string& scheme)
{
    static constexpr std::array<std::string_view, 9> schemes = {
        "http", "https", "about", "file", "data", "blob", "webkit-extension", "safari-web-extension", "vimek-extension"};
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

std::optional<std::string> NavigationPolicy::wantedUserAgent(const std::string& url, const PolicySettings& settings)
{
    auto parts = partsOf(url);
    if (parts && isChromeIdentitySite(parts->host, settings.chromeIdentitySites))
        return std::string(chromeUserAgent);
    return userAgentOverride(settings.userAgentChoice, settings.customUserAgent);
}

std::optional<NavigationDecision> NavigationPolicy::mainFrameChecks(const std::string& url, const std::string& method,
    const PolicySettings& settings, const std::optional<std::string>& currentUserAgent)
{
    auto parts = partsOf(url);
    if (!parts || parts->host.empty())
        return std::nullopt;
    // A new user agent only reaches the server with a fresh request, so the navigation is
    // started again. That is only done for GET: a form's body cannot be sent again here,
    // and losing it is worse than showing the page with the previous identity.
    if (isHttp(parts->scheme) && isGet(method)) {
        auto wanted = wantedUserAgent(url, settings);
        std::string wantedText = wanted.value_or("");
        std::string currentText = currentUserAgent.value_or("");
        if (wantedText != currentText) {
            NavigationDecision d;
            d.kind = NavigationDecision::Kind::ReloadWithUserAgent;
            d.url = url;
            d.userAgent = wantedText.empty() ? std::nullopt : std::optional<std::string>(wantedText);
            return d;
        }
    }
    return std::nullopt;
}

static bool javaScriptBlocked(const std::string& url, const PolicySettings& settings, bool& hasHost)
{
    auto parts = partsOf(url);
    hasHost = parts && !parts->host.empty();
    if (!hasHost)
        return false;
    std::string host = parts->host;
    if (host.starts_with("www."))
        host.erase(0, 4);
    return contains(settings.jsBlockedSites, host);
}

FrameTarget NavigationPolicy::frameOf(const NavigationRequest& request)
{
    if (request.frame != FrameTarget::Unknown || request.type != NavigationType::LinkActivated)
        return request.frame;
    // WebKitGTK asks about the navigations of subframes exactly as it asks about those of
    // the main frame: the frame name is empty for both, and the gesture flag, the mouse
    // button, the modifiers, the redirect flag and the method are the same. Only the main
    // frame's page script can tell: it runs in the main frame alone and reports a trusted
    // click on a link that opens there before the engine asks about the navigation the
    // click starts. A link click that matches that report is the main frame's; the report
    // is used once, so a later click inside a subframe cannot borrow it.
    auto clicked = std::move(m_mainFrameClick);
    m_mainFrameClick.reset();
    if (request.userGesture && clicked && *clicked == request.url)
        return FrameTarget::MainFrame;
    return FrameTarget::Unknown;
}

NavigationDecision NavigationPolicy::decideAction(const NavigationRequest& request, const PolicySettings& settings,
    const std::optional<std::string>& currentUserAgent, Date now)
{
    using Kind = NavigationDecision::Kind;
    NavigationDecision decision;
    // Read first: every link click uses up the last report, whatever it turns into.
    FrameTarget frame = frameOf(request);

    // Modifier clicks. The engine cannot say whether a click happened in a subframe, but
    // these only ever open something new, so the clicking tab's page is never replaced.
    if (request.type == NavigationType::LinkActivated && !request.url.empty()) {
        bool peekKey = settings.glanceModifier == "shift" ? (request.modifiers & KeyModifiers::Shift)
                                                          : (request.modifiers & KeyModifiers::Alt);
        bool newTabKey = (request.modifiers & KeyModifiers::Control) || request.mouseButton == 2;
        if (peekKey && !newTabKey) {
            decision.kind = Kind::OpenPeek;
            decision.url = request.url;
            return decision;
        }
        if (newTabKey) {
            decision.kind = (request.modifiers & KeyModifiers::Shift) ? Kind::OpenTabInFront : Kind::OpenTabInBackground;
            decision.url = request.url;
            return decision;
        }
        // A link that targets a new window becomes a tab in front, as a click asks for.
        if (request.frame == FrameTarget::NewWindow && request.userGesture) {
            decision.kind = Kind::OpenTabInFront;
            decision.url = request.url;
            return decision;
        }
    }

    // A port the engine refuses: it would leave the tab on an empty page and forget the
    // address. (A link to such a port never gets this far; see TabNavigation.)
    if (frame == FrameTarget::MainFrame && usesRestrictedPort(request.url)) {
        decision.kind = Kind::ShowRestrictedPort;
        decision.url = request.url;
        return decision;
    }

    if (frame == FrameTarget::MainFrame) {
        // Tracking parameters, removed before the request leaves. Only navigations the user
        // started are cleaned (an address the browser was told to open, or a link clicked
        // in the main frame), and only GETs that are not redirects: cleaning a form's POST
        // would send it again as a GET without its body, a page's own script may need its
        // parameters, and a server that puts them back with a redirect is not fought. An
        // address that comes straight back after it was cleaned is let through, so no page
        // can make the tab clean the same address over and over.
        std::optional<std::string> lastStripped = std::move(m_lastStripped);
        m_lastStripped.reset();
        if (settings.stripTracking && isGet(request.method) && !request.redirect && lastStripped != request.url) {
            if (auto cleaned = stripTrackingParams(request.url)) {
                m_lastStripped = request.url;
                decision.kind = Kind::LoadInstead;
                decision.url = *cleaned;
                return decision;
            }
        }
        if (auto reload = mainFrameChecks(request.url, request.method, settings, currentUserAgent))
            return *reload;
        bool hasHost = false;
        bool blocked = javaScriptBlocked(request.url, settings, hasHost);
        if (hasHost)
            decision.javaScript = !blocked;
    }

    auto parts = partsOf(request.url);
    if (!parts || parts->scheme.empty() || isWebViewScheme(parts->scheme))
        return decision;

    decision.url = request.url;
    decision.scheme = parts->scheme;
    decision.javaScript.reset();
    if (contains(settings.allowedSchemes, parts->scheme)) {
        // Handing links over without asking needs a click, and only one every few seconds.
        decision.kind = m_launches.admit(request.userGesture, now) ? Kind::OpenExternally : Kind::Cancel;
        return decision;
    }
    decision.kind = Kind::AskOpenInApp;
    return decision;
}

NavigationDecision NavigationPolicy::decideResponse(const NavigationResponse& response, const PolicySettings& settings,
    const std::optional<std::string>& currentUserAgent)
{
    using Kind = NavigationDecision::Kind;
    NavigationDecision decision;
    // A server that says "attachment" wants the file saved, even when it could be shown.
    if (!response.canShowMimeType || (response.contentDisposition && isAttachmentDisposition(*response.contentDisposition))) {
        decision.kind = Kind::Download;
        return decision;
    }
    if (!response.mainFrame)
        return decision;
    if (auto reload = mainFrameChecks(response.url, response.method, settings, currentUserAgent))
        return *reload;
    bool hasHost = false;
    bool blocked = javaScriptBlocked(response.url, settings, hasHost);
    if (hasHost)
        decision.javaScript = !blocked;
    return decision;
}

bool isAttachmentDisposition(const std::string& header)
{
    auto end = header.find(';');
    std::string type = header.substr(0, end);
    auto first = type.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    auto last = type.find_last_not_of(" \t");
    type = type.substr(first, last - first + 1);
    return g_ascii_strcasecmp(type.c_str(), "attachment") == 0;
}

} // namespace vimek
