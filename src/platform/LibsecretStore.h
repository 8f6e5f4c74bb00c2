#pragma once

#include "platform/SecretStore.h"

#include <functional>
#include <memory>
#include <string>

namespace vimek {

// The desktop's Secret Service (GNOME Keyring, KeePassXC, ...) through libsecret. Items
// carry the service and the account as attributes; the secret itself never touches a file
// of ours. All calls are asynchronous, so an unlock prompt leaves the main loop running.
class LibsecretStore final : public SecretStore {
public:
    LibsecretStore();
    ~LibsecretStore() override;

    void lookup(const std::string& service, const std::string& account, LookupCallback done) override;
    void store(const std::string& service, const std::string& account, const std::string& secret,
        const std::string& label, DoneCallback done) override;
    void remove(const std::string& service, const std::string& account, DoneCallback done) override;

    // The sentence shown when no Secret Service answers.
    static const char* const unavailableMessage;
    // The error of a lookup whose item is in a keyring that stays locked.
    static const char* const lockedMessage;

private:
    // Whether an item of that service and account is there, locked.
    static void findLocked(const std::string& service, const std::string& account, std::function<void(bool)> done);

    // Callbacks that arrive after the store is gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
