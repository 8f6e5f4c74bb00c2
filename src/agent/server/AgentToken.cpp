/*
 * Provides the access token, from memory, the keyring, the old settings entry or fresh random
 * bytes, in that order. Callers of fetch() queue while one keyring lookup runs, and finish()
 * answers them together. A new or migrated token is cached first, then stored and read back to
 * check it. A generation number keeps a lookup begun before revoke() from bringing the old token
 * back, and `m_life` silences callbacks after destruction.
 */
#include "agent/server/AgentToken.h"

#include "agent/server/ActivityLog.h"
#include "platform/Settings.h"

#include <glib.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace vimek {

namespace {

constexpr const char* unreadableLine
    = "Couldn't read the agent token from the keyring. Allow Vimek when the system asks, then turn agents on again.";
constexpr const char* label = "Vimek agent access token";

std::string notSavedLine(const std::string& reason)
{
    return "Couldn't save the agent token in the keyring (" + reason
        + "). Agents can use it until Vimek quits; after that they need the new one from Settings \u203a Developer.";
}

} // namespace

const std::string AgentToken::s_empty;

AgentToken::AgentToken(SecretStore& secrets, Settings& settings, ActivityLog& log)
    : m_secrets(secrets)
    , m_settings(settings)
    , m_log(log)
{
}

// Turns 32 random bytes into 64 lowercase hex digits; the byte 10 becomes "0a", so the length
// never varies.
std::string AgentToken::makeToken()
{
    unsigned char bytes[32];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        // The call may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from `filled`.
        ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Without the kernel's random source there is no safe token to make.
            std::perror("getrandom");
            std::abort();
        }
        filled += static_cast<size_t>(n);
    }
    std::string token;
    token.reserve(64);
    for (unsigned char b : bytes) {
        // Two digits and the terminating null.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", b);
        token += pair;
    }
    return token;
}

// `done` may run before this returns, when the token is cached or the keyring is known to be
// unreadable.
void AgentToken::fetch(Callback done)
{
    if (m_cached) {
        done(*m_cached);
        return;
    }
    if (m_unreadable) {
        done(s_empty);
        return;
    }
    m_waiting.push_back(std::move(done));
    // Later callers only join the queue, so the keyring isn't asked again while an answer is due.
    if (m_lookingUp)
        return;
    m_lookingUp = true;
    std::weak_ptr<int> life = m_life;
    unsigned generation = m_generation;
    m_secrets.lookup(service, account, [this, life, generation](Result<std::optional<std::string>> result) {
        if (life.expired())
            return;
        if (generation != m_generation) {
            // Revoked meanwhile: the new token is already cached.
            finish(cached());
            return;
        }
        lookedUp(std::move(result));
    });
}

// Three outcomes: an error or unusable item leaves the keyring untouched, a good item is used, and
// a missing one leads to the old settings token or a new one.
void AgentToken::lookedUp(Result<std::optional<std::string>> result)
{
    if (!result || (*result && (result->value().empty() || !g_utf8_validate(result->value().data(),
                                    static_cast<gssize>(result->value().size()), nullptr)))) {
        // A refused or broken keyring, or an item we can't use: don't replace it, say so.
        m_unreadable = true;
        m_log.add(unreadableLine);
        finish(s_empty);
        return;
    }
    if (*result) {
        // The keyring's token wins, so a leftover settings copy is dropped.
        if (m_settings.isStored(legacyKey))
            m_settings.remove(legacyKey);
        m_cached = **result;
        m_changed.emit();
        finish(*m_cached);
        return;
    }
    std::string legacy = m_settings.stringValue(legacyKey);
    std::string token = legacy.empty() ? makeToken() : legacy;
    // Cached before saving, so a fetch() made during the save is answered at once, while callers
    // already queued wait for finish().
    m_cached = token;
    m_changed.emit();
    save(token);
}

void AgentToken::save(const std::string& token)
{
    std::weak_ptr<int> life = m_life;
    m_secrets.store(service, account, token, label, [this, life, token](Result<void> stored) {
        if (life.expired())
            return;
        if (!stored) {
            m_notSaved = true;
            m_log.add(notSavedLine(stored.error().message));
            m_changed.emit();
            // A failed save still hands out the token, since it works from the cache for this
            // session.
            finish(token);
            return;
        }
        // Only a token that reads back unchanged lets the old settings copy go.
        m_secrets.lookup(service, account, [this, life, token](Result<std::optional<std::string>> back) {
            if (life.expired())
                return;
            bool same = back && *back && **back == token;
            if (same) {
                if (m_settings.isStored(legacyKey))
                    m_settings.remove(legacyKey);
            } else {
                m_log.add(notSavedLine(back ? "it reads back differently" : back.error().message));
            }
            // Signals only when the state flips: after a failed save (`m_notSaved` true), a good
            // read-back (`same` true) sets it to false and emits.
            if (m_notSaved != !same) {
                m_notSaved = !same;
                m_changed.emit();
            }
            finish(token);
        });
    });
}

void AgentToken::finish(const std::string& token)
{
    // The flag and the queue are reset before any callback runs, because a callback may call
    // fetch() again and add to `m_waiting`.
    m_lookingUp = false;
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& done : waiting)
        done(token);
}

void AgentToken::revoke()
{
    // Otherwise a later lookup that finds the keyring empty would adopt the revoked token from the
    // settings.
    if (m_settings.isStored(legacyKey))
        m_settings.remove(legacyKey);
    // A lookup in flight now fails its generation check and answers its callers from the cache.
    ++m_generation;
    if (m_unreadable) {
        m_cached.reset();
        m_secrets.remove(service, account, [](Result<void>) {});
        m_changed.emit();
        return;
    }
    m_cached = makeToken();
    m_changed.emit();
    save(*m_cached);
}

} // namespace vimek
