/*
 * Backs the Developer page by reading and writing the settings and by steering the agent server.
 * Values that the server uses are stored first, and only then is it started, stopped or restarted.
 * Blocked sites pass through blockedSiteOf() before they are stored, so that one site has one
 * spelling and duplicates can be found by plain comparison. The page keeps only two short notes of
 * its own, one on the last copy or token renewal and one on the last refused site.
 */
#include "settings/DeveloperSettings.h"

#include "agent/server/AgentServer.h"
#include "model/Clipboard.h"
#include "platform/HostNames.h"
#include "platform/Settings.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vimek {

namespace {

constexpr const char* blockedKey = "jsBlockedSites";

// Replaces each occurrence of the token in a copy of the text, whatever the token's length, so the
// bullets don't tell how long it is.
std::string masked(std::string text, const std::string& token)
{
    // An empty token would be found at every position, and the loop below would insert bullets
    // without end.
    if (token.empty())
        return text;
    static const std::string bullets = "••••••••••••";
    // The search goes on after the bullets just put in; size() counts their bytes, which is also
    // what find() works in.
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + bullets.size()))
        text.replace(at, token.size(), bullets);
    return text;
}

// Whether `host` can be a page's host: an IP address, or dot-separated labels of letters,
// digits and hyphens.
bool isHostName(const std::string& host)
{
    // Addresses are tested first because an IPv6 one holds colons, which the character test below
    // refuses.
    if (g_hostname_is_ip_address(host.c_str()))
        return true;
    // A dot at either end, or two in a row, would mean an empty label.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.' || host.find("..") != std::string::npos)
        return false;
    return std::all_of(host.begin(), host.end(), [](unsigned char c) { return g_ascii_isalnum(c) || c == '-' || c == '.'; });
}

} // namespace

std::optional<std::string> blockedSiteOf(const std::string& typed)
{
    auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    // Only blanks around the text are dropped; one inside, as in "a b.com", is refused further
    // down.
    std::string text = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
    // A bare host, with or without a port or path, reads as an address of that host.
    if (text.find("://") == std::string::npos)
        text = "http://" + text;
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return std::nullopt;
    // Parsed as GLib does without flags, an international name comes in its xn-- form, the
    // one pages carry.
    GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return std::nullopt;
    // The host belongs to the parsed address, so it is copied before that is released. An address
    // without a host becomes an empty string, which isHostName() refuses.
    std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    g_uri_unref(uri);
    host = siteKeyOfHost(host);
    if (!isHostName(host))
        return std::nullopt;
    return host;
}

DeveloperSettings::DeveloperSettings(Settings& settings, AgentServer& server, Clipboard* clipboard)
    : m_settings(settings)
    , m_server(server)
    , m_clipboard(clipboard)
{
}

bool DeveloperSettings::agentsEnabled() const
{
    return m_settings.boolValue(AgentServer::enabledKey, false);
}

void DeveloperSettings::setAgentsEnabled(bool on)
{
    m_settings.set(AgentServer::enabledKey, on);
    if (on)
        m_server.start();
    else
        m_server.stop();
}

std::string DeveloperSettings::statusLine() const
{
    if (m_server.running())
        return "Listening on " + m_server.endpointURL();
    return "Off. Nothing listens until you turn it on.";
}

std::string DeveloperSettings::shownCommand() const
{
    return masked(m_server.cliCommand(), m_server.token().cached());
}

std::string DeveloperSettings::shownConfig() const
{
    return masked(m_server.configJSON(), m_server.token().cached());
}

void DeveloperSettings::copyCommand()
{
    copy(m_server.cliCommand(), "Command copied");
}

void DeveloperSettings::copyConfig()
{
    copy(m_server.configJSON(), "Config copied");
}

void DeveloperSettings::copy(const std::string& text, const std::string& note)
{
    if (m_clipboard)
        m_clipboard->setText(text);
    m_copied = note;
}

void DeveloperSettings::renewToken()
{
    m_server.revokeToken();
    m_copied = "Old token revoked";
}

std::string DeveloperSettings::portText() const
{
    return std::to_string(m_settings.intValue(AgentServer::portKey, AgentServer::defaultPort));
}

std::optional<std::int64_t> DeveloperSettings::parsePort(const std::string& text)
{
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // Anything past what a port could be is a typing slip, not a wish to be clamped.
    std::int32_t value = 0;
    // The whole trimmed text has to be the number: " 8080 " gives 8080, "8080x" stops early and
    // gives none, and 3000000000 doesn't fit 32 bits and gives none. A leading plus sign is
    // refused as well.
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

bool DeveloperSettings::commitPort(const std::string& text)
{
    auto value = parsePort(text);
    if (!value)
        return false;
    // Stored before the restart, and only for text that parsed, so a slip leaves both the setting
    // and the running server alone.
    m_settings.set(AgentServer::portKey, *value);
    m_server.restartIfRunning();
    return true;
}

std::vector<std::string> DeveloperSettings::blockedSites() const
{
    // The empty list is the fallback when there is no stored one to load.
    return loadDefaultsJSON<std::vector<std::string>>(m_settings, blockedKey, {});
}

std::string DeveloperSettings::blockedSitesHint() const
{
    auto sites = blockedSites();
    if (sites.empty())
        return "Every site runs JavaScript.";
    std::string joined;
    // The separator goes before each site but the first: "a.com, b.com".
    for (const auto& site : sites)
        joined += (joined.empty() ? "" : ", ") + site;
    return joined;
}

bool DeveloperSettings::addBlockedSite(const std::string& typed)
{
    // Blank text is no mistake, so it returns before the note is touched and an earlier note
    // stays.
    if (typed.find_first_not_of(" \t") == std::string::npos)
        return false;
    auto site = blockedSiteOf(typed);
    if (!site) {
        m_blockedNote = "That isn't a site's address. Type a host such as example.com.";
        return false;
    }
    // A site that parses clears the note of an earlier refusal, even when it turns out to be
    // listed already.
    m_blockedNote.clear();
    auto sites = blockedSites();
    if (std::find(sites.begin(), sites.end(), *site) == sites.end()) {
        sites.push_back(*site);
        saveDefaultsJSON(m_settings, blockedKey, sites);
    }
    return true;
}

void DeveloperSettings::clearBlockedSites()
{
    // An empty list is written in place of the old one; the key itself is not removed.
    saveDefaultsJSON(m_settings, blockedKey, std::vector<std::string> {});
}

std::vector<std::string> DeveloperSettings::activity() const
{
    const auto& lines = m_server.log().lines();
    // Copies from the front of the log. The smaller of 12 and the line count keeps the end within
    // a shorter log, and an empty log gives an empty list.
    return {lines.begin(), lines.begin() + std::min<std::size_t>(12, lines.size())};
}

const ChoiceOptions<std::string>& DeveloperSettings::userAgentChoices()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const ChoiceOptions<std::string> choices {{
        {"safari", "Safari"},
        {"chrome", "Chrome"},
        {"firefox", "Firefox"},
        {"custom", "Custom"},
    }};
    return choices;
}

} // namespace vimek
