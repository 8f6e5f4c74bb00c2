/*
 * Builds a desktop notification from a page's words and answers two separate questions about a
 * message: whether it reports a user gesture, and whether its site may show one more. None of
 * these calls another, so the caller combines them; only the rate limit keeps state, the accepted
 * times per site.
 */
#include "tab/NotifyBridge.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

namespace {

// The text on one line, without control characters and the marks that turn or isolate
// its direction (a page could otherwise make its words seem to come before the site).
std::string plainText(const std::string& text)
{
    std::string out;
    const char* p = text.c_str();
    const char* end = p + text.size();
    // The decoding below needs valid UTF-8, so text that fails the check is dropped whole.
    if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr))
        return "";
    while (p < end) {
        gunichar c = g_utf8_get_char(p);
        const char* next = g_utf8_next_char(p);
        bool direction = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
            || c == 0x061C;
        // Tested before the control check, which would also match these: "a\nb" becomes "a b", not
        // "ab".
        if (c == '\n' || c == '\r' || c == '\t')
            out += ' ';
        else if (!direction && !g_unichar_iscntrl(c))
            out.append(p, next);
        p = next;
    }
    auto first = out.find_first_not_of(' ');
    auto last = out.find_last_not_of(' ');
    return first == std::string::npos ? "" : out.substr(first, last - first + 1);
}

} // namespace

bool relayedUserGesture(const nlohmann::json& message)
{
    if (!message.is_object())
        return false;
    auto gesture = message.find("gesture");
    // The type is checked first because get<bool>() throws on other types; the string "true"
    // counts as no gesture.
    return gesture != message.end() && gesture->is_boolean() && gesture->get<bool>();
}

bool NotifyRateLimit::accept(const std::string& site, Date now)
{
    auto& times = m_sent[site];
    std::erase_if(times, [now](Date t) { return !(now.since(t) < window); });
    // A refused message is not recorded, so repeated attempts don't lengthen the wait.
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
    // An empty tag counts as none; otherwise a site's untagged notifications would replace each
    // other.
    n.id = tag && !tag->empty() ? site + "-" + *tag : freshID;
    n.title = site;
    std::vector<std::string> lines;
    if (title && !plainText(*title).empty())
        lines.push_back(plainText(*title));
    if (body && !body->empty())
        lines.push_back(*body);
    for (auto& line : lines)
        n.body += (n.body.empty() ? "" : "\n") + line;
    n.tabID = tabID;
    return n;
}

} // namespace vimek
