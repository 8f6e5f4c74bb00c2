#pragma once

#include "platform/SecretStore.h"

#include <functional>
#include <memory>

namespace vimek {

// The desktop's keyring, or memory where none runs. Every call goes to the keyring until
// it answers that no Secret Service is there; from then on the call and every later one
// go to a store in memory, and `fellBack` is told once so that the user learns that
// nothing kept here survives a restart. A keyring that refuses (locked, access denied) is
// not the same thing: its refusal is passed on as it stands.
class KeyringFallbackStore final : public SecretStore {
public:
    KeyringFallbackStore(SecretStore& keyring, std::function<void()> fellBack);

    void lookup(const std::string& service, const std::string& account, LookupCallback done) override;
    void store(const std::string& service, const std::string& account, const std::string& secret,
        const std::string& label, DoneCallback done) override;
    void remove(const std::string& service, const std::string& account, DoneCallback done) override;

    bool inMemory() const { return m_inMemory; }

    // The message the keyring gives when no Secret Service answers.
    static bool meansNoKeyring(const Error& error);

private:
    void fallBack();

    SecretStore& m_keyring;
    MemorySecretStore m_memory;
    std::function<void()> m_fellBack;
    bool m_inMemory = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
