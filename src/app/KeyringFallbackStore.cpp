/*
 * Stands between callers and the keyring and chooses the store for each request. The keyring's
 * callback captures the request's arguments, so that the answer can either be passed on or lead to
 * the same request being repeated in memory. The caller then sees the memory store's result
 * instead of the keyring's failure.
 */
#include "app/KeyringFallbackStore.h"

#include "platform/LibsecretStore.h"

#include <memory>

namespace vimek {

KeyringFallbackStore::KeyringFallbackStore(SecretStore& keyring, std::function<void()> fellBack)
    : m_keyring(keyring)
    , m_fellBack(std::move(fellBack))
{
}

bool KeyringFallbackStore::meansNoKeyring(const Error& error)
{
    // Only the text is compared, so an error that is worded differently counts as a refusal and
    // starts no fallback.
    return error.message == LibsecretStore::unavailableMessage;
}

void KeyringFallbackStore::fallBack()
{
    // Several requests may be waiting on the keyring when the first failure arrives; the later
    // failures end here, without a second notice.
    if (m_inMemory)
        return;
    // Set before the notice, so that a request made from within it already goes to memory.
    m_inMemory = true;
    if (m_fellBack)
        m_fellBack();
}

void KeyringFallbackStore::lookup(const std::string& service, const std::string& account, LookupCallback done)
{
    if (m_inMemory) {
        m_memory.lookup(service, account, std::move(done));
        return;
    }
    // The keyring may answer after this object is gone; the callback then stops before touching a
    // member, and `done` is not called.
    std::weak_ptr<bool> alive = m_alive;
    m_keyring.lookup(service, account, [this, alive, service, account, done = std::move(done)](auto result) {
        if (alive.expired())
            return;
        if (!result && meansNoKeyring(result.error())) {
            fallBack();
            m_memory.lookup(service, account, done);
            return;
        }
        done(std::move(result));
    });
}

void KeyringFallbackStore::store(const std::string& service, const std::string& account, const std::string& secret,
    const std::string& label, DoneCallback done)
{
    if (m_inMemory) {
        m_memory.store(service, account, secret, label, std::move(done));
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_keyring.store(service, account, secret, label,
        [this, alive, service, account, secret, label, done = std::move(done)](Result<void> result) {
            if (alive.expired())
                return;
            if (!result && meansNoKeyring(result.error())) {
                fallBack();
                m_memory.store(service, account, secret, label, done);
                return;
            }
            done(std::move(result));
        });
}

void KeyringFallbackStore::remove(const std::string& service, const std::string& account, DoneCallback done)
{
    if (m_inMemory) {
        m_memory.remove(service, account, std::move(done));
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_keyring.remove(service, account, [this, alive, service, account, done = std::move(done)](Result<void> result) {
        if (alive.expired())
            return;
        if (!result && meansNoKeyring(result.error())) {
            fallBack();
            m_memory.remove(service, account, done);
            return;
        }
        done(std::move(result));
    });
}

} // namespace vimek
