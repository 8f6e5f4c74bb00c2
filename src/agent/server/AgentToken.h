#pragma once

#include "platform/SecretStore.h"

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class ActivityLog;
class Settings;

// The bearer token that every request to the agent server must carry. Made from the
// system's random source on first need, kept in the Secret Service, and cached for the rest
// of the process. It is shown to the user only inside the connection snippets.
class AgentToken {
public:
    AgentToken(SecretStore& secrets, Settings& settings, ActivityLog& log);

    using Callback = std::function<void(const std::string& token)>;

    // Hands over the token, reading or making it first when needed; the empty text when the
    // keyring can't give it. May call back before returning.
    void fetch(Callback done);

    // The token if it was read or made already, else the empty text. Never asks the keyring.
    const std::string& cached() const { return m_cached ? *m_cached : s_empty; }

    // After a keyring failure, fetch() answers the empty text without asking again until
    // this is cleared (the server clears it on every start).
    bool unreadable() const { return m_unreadable; }
    void clearUnreadable() { m_unreadable = false; }

    // True when the token in use could not be saved in the keyring, so it will be replaced
    // at the next launch and agents will have to be set up again. The settings say so.
    bool notSaved() const { return m_notSaved; }

    // Replaces the token at once: the old one stops working with the next request.
    void revoke();

    // Emitted when the cached token or notSaved() changes.
    sigc::signal<void()>& changed() { return m_changed; }

    // 64 lower-case hexadecimal digits from 32 random bytes.
    static std::string makeToken();

    static constexpr const char* service = "Vimek AI";
    static constexpr const char* account = "mcp-token";
    // Where an older version kept the token; read once to migrate, then removed.
    static constexpr const char* legacyKey = "agentToken";

private:
    void lookedUp(Result<std::optional<std::string>> result);
    void save(const std::string& token);
    void finish(const std::string& token);

    SecretStore& m_secrets;
    Settings& m_settings;
    ActivityLog& m_log;
    std::optional<std::string> m_cached;
    bool m_unreadable = false;
    bool m_notSaved = false;
    bool m_lookingUp = false;
    // Bumped by revoke(), so an answer of the keyring to an older question is not taken.
    unsigned m_generation = 0;
    // Keyring answers may arrive after this object is gone; they check this first.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    std::vector<Callback> m_waiting;
    sigc::signal<void()> m_changed;

    static const std::string s_empty;
};

} // namespace vimek
