#pragma once

#include "ui/ChoiceOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

class AgentServer;
class Clipboard;
class Settings;

// The Developer page: letting outside agents in through the local agent server, the texts
// that connect them, the port, what agents may do, and the developer options (user agent,
// sites without JavaScript). The settings are read when asked, so the page follows changes
// made elsewhere; only `copiedNote` is the page's own.
class DeveloperSettings {
public:
    DeveloperSettings(Settings& settings, AgentServer& server, Clipboard* clipboard);

    bool agentsEnabled() const;
    // Stores the switch, then starts or stops the server.
    void setAgentsEnabled(bool on);

    // "Listening on …" with the address that answers, or that nothing listens.
    std::string statusLine() const;

    // The set-up texts as the page shows them: the token in them is masked.
    std::string shownCommand() const;
    std::string shownConfig() const;
    // Puts the whole text, token included, on the clipboard.
    void copyCommand();
    void copyConfig();
    void renewToken();
    const std::string& copiedNote() const { return m_copied; }

    // The port field shows the stored number as typed.
    std::string portText() const;
    // Stores a whole number typed into the port field and moves a running server onto
    // it; text that is no whole number (or absurdly long) stores nothing and gives false.
    bool commitPort(const std::string& text);

    // The sites without JavaScript, read afresh from "jsBlockedSites" each time; Add and
    // Clear read it again before writing, so a change the site menu made meanwhile stays.
    std::vector<std::string> blockedSites() const;
    std::string blockedSitesHint() const;
    // Adds the site in the form pages are matched with (see blockedSiteOf); empty adds
    // nothing, and text that names no site adds nothing and says so in `blockedSiteNote`.
    // A site already listed is not listed twice. Gives whether the field should be emptied.
    bool addBlockedSite(const std::string& typed);
    const std::string& blockedSiteNote() const { return m_blockedNote; }
    void clearBlockedSites();

    // The newest activity lines, at most twelve.
    std::vector<std::string> activity() const;

    static const ChoiceOptions<std::string>& userAgentChoices();
    static std::optional<std::int64_t> parsePort(const std::string& text);

private:
    void copy(const std::string& text, const std::string& note);

    Settings& m_settings;
    AgentServer& m_server;
    Clipboard* m_clipboard;
    std::string m_copied;
    std::string m_blockedNote;
};

// The site a typed entry of the JavaScript-off list stands for, as the navigation policy
// compares it with a page's host: the host alone, in lower case and ASCII, without "www.",
// the scheme, port, path or query ("https://www.Example.com/a?q=1" and "example.com:8080"
// are "example.com"). None when the text names no host.
std::optional<std::string> blockedSiteOf(const std::string& typed);

} // namespace vimek
