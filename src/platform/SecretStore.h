#pragma once

#include "platform/Error.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vimek {

// Small secrets (AI provider keys, the agent server's access token) kept by the desktop's
// Secret Service, addressed by a service name and an account. Every call is asynchronous:
// unlocking the keyring may ask the user, and the main loop must not wait for that.
// Callbacks run on the main loop. A secret is never written to a file by us.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    using LookupCallback = std::function<void(Result<std::optional<std::string>>)>;
    using DoneCallback = std::function<void(Result<void>)>;

    // No item gives an empty optional; an unreachable Secret Service gives an Error.
    virtual void lookup(const std::string& service, const std::string& account, LookupCallback done) = 0;
    // Replaces any item of that service and account.
    virtual void store(const std::string& service, const std::string& account, const std::string& secret,
        const std::string& label, DoneCallback done) = 0;
    virtual void remove(const std::string& service, const std::string& account, DoneCallback done) = 0;
};

// Keeps secrets in memory only: for tests, and the stand-in when no Secret Service runs
// (then nothing survives a restart, which callers tell the user).
class MemorySecretStore final : public SecretStore {
public:
    void lookup(const std::string& service, const std::string& account, LookupCallback done) override
    {
        auto it = m_items.find({service, account});
        done(it == m_items.end() ? std::optional<std::string>{} : std::optional<std::string>{it->second});
    }
    void store(const std::string& service, const std::string& account, const std::string& secret,
        const std::string&, DoneCallback done) override
    {
        m_items[{service, account}] = secret;
        done({});
    }
    void remove(const std::string& service, const std::string& account, DoneCallback done) override
    {
        m_items.erase({service, account});
        done({});
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_items;
};

} // namespace vimek
