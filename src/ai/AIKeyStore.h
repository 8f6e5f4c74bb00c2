#pragma once

#include "platform/Error.h"

#include <sigc++/signal.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace vimek {

class SecretStore;

// API keys of AI providers (and the agent server's token) in the secret store, under the
// service "Vimek AI" with the provider id as the account. Remembers, per account, whether a
// key is stored, so that the availability test can answer at once; a store that could not be
// read (a locked keyring) is asked again at the next check.
class AIKeyStore {
public:
    static constexpr const char* service = "Vimek AI";

    explicit AIKeyStore(SecretStore& secrets);
    ~AIKeyStore();

    // The remembered answer. On the first ask for an account the answer is false while the
    // store is read in the background; presenceChanged() tells when it is known. After a
    // failed read it is false, without asking the store, until a check or a read succeeds.
    bool hasAIKey(const std::string& account);
    // The answer once the store has been read (at once when already remembered).
    void checkAIKey(const std::string& account, std::function<void(bool)> done);

    // The stored key; none when there is no item, an error when it cannot be read.
    void readAISecret(const std::string& account, std::function<void(Result<std::optional<std::string>>)> done);

    // Keeps `value` as the account's key, replacing the old one in one step; an empty value
    // removes the key. The remembered presence changes only when the store succeeded, and a
    // failure is reported (the old key, if any, is then still there).
    void storeAISecret(const std::string& value, const std::string& account, std::function<void(Result<void>)> done);

    // Emitted with the account when its remembered presence changes.
    sigc::signal<void(const std::string&)>& presenceChanged() { return m_presenceChanged; }

private:
    void remember(const std::string& account, bool present);

    SecretStore& m_secrets;
    std::map<std::string, bool> m_present;
    std::set<std::string> m_unreadable; // accounts whose last read failed
    std::map<std::string, std::vector<std::function<void(bool)>>> m_waiting;
    sigc::signal<void(const std::string&)> m_presenceChanged;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
