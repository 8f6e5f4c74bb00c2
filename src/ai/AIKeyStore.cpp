#include "ai/AIKeyStore.h"

#include "platform/SecretStore.h"

namespace vimek {

AIKeyStore::AIKeyStore(SecretStore& secrets)
    : m_secrets(secrets)
{
}

AIKeyStore::~AIKeyStore()
{
    *m_alive = false;
}

bool AIKeyStore::hasAIKey(const std::string& account)
{
    auto it = m_present.find(account);
    if (it != m_present.end())
        return it->second;
    // After a failed read the quick answer is "no" until a check asks the store again: a
    // locked keyring asked on every redraw would ask the user to unlock it again and again.
    if (m_unreadable.contains(account))
        return false;
    checkAIKey(account, [](bool) {});
    // A store that answers at once has filled the cache by now.
    it = m_present.find(account);
    return it != m_present.end() && it->second;
}

void AIKeyStore::checkAIKey(const std::string& account, std::function<void(bool)> done)
{
    if (auto it = m_present.find(account); it != m_present.end()) {
        done(it->second);
        return;
    }
    auto& waiting = m_waiting[account];
    waiting.push_back(std::move(done));
    if (waiting.size() > 1)
        return; // a lookup is already under way
    m_secrets.lookup(service, account, [this, alive = std::weak_ptr<bool>(m_alive), account](auto result) {
        if (alive.expired())
            return;
        // A store that cannot be read now (a locked keyring) has no key to give, but may
        // have one once it is unlocked: that is not remembered, and the next check asks again.
        if (!result)
            m_unreadable.insert(account);
        // A store that finished meanwhile knows better than this older lookup.
        else if (!m_present.contains(account))
            remember(account, result->has_value() && !(*result)->empty());
        auto callbacks = std::move(m_waiting[account]);
        m_waiting.erase(account);
        const auto known = m_present.find(account);
        const bool answer = known != m_present.end() && known->second;
        for (auto& callback : callbacks)
            callback(answer);
    });
}

void AIKeyStore::readAISecret(const std::string& account, std::function<void(Result<std::optional<std::string>>)> done)
{
    // A read that worked also tells whether there is a key.
    m_secrets.lookup(service, account,
        [this, alive = std::weak_ptr<bool>(m_alive), account, done = std::move(done)](
            Result<std::optional<std::string>> result) {
            if (!alive.expired() && result)
                remember(account, result->has_value() && !(*result)->empty());
            done(std::move(result));
        });
}

void AIKeyStore::storeAISecret(const std::string& value, const std::string& account, std::function<void(Result<void>)> done)
{
    auto finished = [this, alive = std::weak_ptr<bool>(m_alive), account, present = !value.empty(),
                        done = std::move(done)](Result<void> result) {
        if (alive.expired())
            return;
        if (result)
            remember(account, present);
        done(result);
    };
    if (value.empty())
        m_secrets.remove(service, account, std::move(finished));
    else
        m_secrets.store(service, account, value, std::string("Vimek AI key (") + account + ")", std::move(finished));
}

void AIKeyStore::remember(const std::string& account, bool present)
{
    m_unreadable.erase(account);
    auto it = m_present.find(account);
    bool changed = it == m_present.end() || it->second != present;
    m_present[account] = present;
    if (changed)
        m_presenceChanged.emit(account);
}

} // namespace vimek
