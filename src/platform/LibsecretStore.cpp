/*
 * Looks up, stores and removes secrets in the keyring without blocking; answers arrive through the
 * caller's callback. That callback waits in a wrapper made by pending and is claimed with take,
 * which gives nothing once the store is gone. store and remove answer straight from their result,
 * but a lookup that finds nothing goes on to findLocked, so that a locked item is reported as an
 * error and not as a missing key.
 */
#include "platform/LibsecretStore.h"

#include "platform/SecretServiceCalls.h"

#include <libsecret/secret.h>

namespace vimek {

const char* const LibsecretStore::lockedMessage
    = "The keyring is locked, so the key can't be read. Unlock it and try again.";

const char* const LibsecretStore::unavailableMessage
    = "No keyring (Secret Service) is running, so the key can't be kept safely. "
      "Start GNOME Keyring or another Secret Service and try again.";

using secretservice::pending;
using secretservice::take;

namespace {

const SecretSchema* keySchema()
{
    // Lookup, search and removal go by this name and the two attributes, so changing them would
    // lose touch with secrets already stored. The null name closes the list.
    static const SecretSchema value = {
        "org.vimek.Secret",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &value;
}

Error describeFailure(const GError* error)
{
    switch (secretservice::classify(error)) {
    case secretservice::Failure::Unavailable:
        return Error{LibsecretStore::unavailableMessage};
    case secretservice::Failure::TimedOut:
        return Error{"The keyring didn't answer in time. Try again."};
    case secretservice::Failure::Refused:
        break;
    }
    return Error{std::string("The keyring refused: ") + error->message};
}

} // namespace

LibsecretStore::LibsecretStore() = default;

LibsecretStore::~LibsecretStore()
{
    *m_alive = false;
}

// Gives one of three answers: the secret, an error, or an empty optional for no key. The empty one
// is given only after findLocked has answered false.
void LibsecretStore::lookup(const std::string& service, const std::string& account, LookupCallback done)
{
    // Carries the names along with the callback, because the second search starts when the
    // caller's strings may be gone.
    struct Lookup {
        std::string service;
        std::string account;
        LookupCallback done;
    };
    secret_password_lookup(
        keySchema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto found = secretservice::finishLookup(result, describeFailure);
            auto p = take<Lookup>(data);
            if (!p)
                return;
            if (!found || found->has_value()) {
                p->done.done(std::move(found));
                return;
            }
            // libsecret gives no secret, and no error, for an item in a keyring that stayed
            // locked (its unlock prompt dismissed, or none could be shown): the key is there
            // but cannot be read now, which is not the same as no key.
            auto* next = p.release();
            // findLocked takes a std::function, whose captures must be copyable, so ownership
            // travels as a raw pointer and returns to a unique_ptr in the callback. findLocked
            // copies both names before it returns, so the references into next last long enough.
            findLocked(next->done.service, next->done.account, [next](bool locked) {
                std::unique_ptr<secretservice::Pending<Lookup>> q(next);
                // The store can be destroyed during this second search, after take has let the
                // first answer through, so the check is made again.
                if (q->alive.expired())
                    return;
                if (locked)
                    q->done.done(std::unexpected(Error{lockedMessage}));
                else
                    q->done.done(std::optional<std::string>{});
            });
        },
        pending(m_alive, Lookup{service, account, std::move(done)}), "service", service.c_str(), "account",
        account.c_str(), nullptr);
}

// Works in two steps, getting the service and then searching it, with one Search object handed
// from the first callback to the second. Being static, it uses no store and can outlast the one
// that asked.
void LibsecretStore::findLocked(const std::string& service, const std::string& account, std::function<void(bool)> done)
{
    struct Search {
        std::string service;
        std::string account;
        std::function<void(bool)> done;
    };
    // Only whether such an item is there and locked; nothing is unlocked or read.
    secret_service_get(
        SECRET_SERVICE_NONE, nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Search> search(static_cast<Search*>(data));
            SecretService* secrets = secret_service_get_finish(result, nullptr);
            if (!secrets) {
                search->done(false);
                return;
            }
            GHashTable* attributes = secret_attributes_build(keySchema(), "service", search->service.c_str(), "account",
                search->account.c_str(), nullptr);
            // Released only once its strings have gone into attributes; from here on the inner
            // callback owns the Search.
            auto* raw = search.release();
            secret_service_search(
                secrets, keySchema(), attributes, SECRET_SEARCH_ALL, nullptr,
                [](GObject* source, GAsyncResult* result, gpointer data) {
                    std::unique_ptr<Search> search(static_cast<Search*>(data));
                    GList* items = secret_service_search_finish(SECRET_SERVICE(source), result, nullptr);
                    // One locked match is enough: an unlocked item followed by a locked one gives
                    // true. An empty list gives false.
                    bool locked = false;
                    for (GList* item = items; item; item = item->next)
                        locked = locked || secret_item_get_locked(SECRET_ITEM(item->data));
                    g_list_free_full(items, g_object_unref);
                    search->done(locked);
                },
                raw);
            g_hash_table_unref(attributes);
            // The running search holds its own reference to the service, so this one can go.
            g_object_unref(secrets);
        },
        new Search{service, account, std::move(done)});
}

void LibsecretStore::store(const std::string& service, const std::string& account, const std::string& secret,
    const std::string& label, DoneCallback done)
{
    // One call that replaces the item with these attributes, so a failure leaves the old
    // secret where it was.
    secret_password_store(
        keySchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            gboolean stored = secret_password_store_finish(result, &error);
            auto pending = take<DoneCallback>(data);
            if (!pending) {
                g_clear_error(&error);
                return;
            }
            // A failure that comes without an error object must still reach the caller, hence the
            // fixed sentence. g_clear_error accepts the null error of that case.
            if (!stored || error) {
                Error failure = error ? describeFailure(error) : Error{"The keyring did not keep the key."};
                g_clear_error(&error);
                pending->done(std::unexpected(failure));
                return;
            }
            pending->done({});
        },
        pending(m_alive, std::move(done)), "service", service.c_str(), "account", account.c_str(), nullptr);
}

void LibsecretStore::remove(const std::string& service, const std::string& account, DoneCallback done)
{
    auto* waiting = pending(m_alive, std::move(done));
    // Nothing to remove is no error.
    secretservice::removeItems({{"xdg:schema", keySchema()->name}, {"service", service}, {"account", account}},
        [waiting](GError* error) {
        // Claimed before the error is looked at, so the wrapper is freed on each path; the error
        // is freed even when nobody waits for the answer any more.
        auto pending = take<DoneCallback>(waiting);
        if (!pending) {
            g_clear_error(&error);
            return;
        }
        if (error) {
            Error failure = describeFailure(error);
            g_error_free(error);
            pending->done(std::unexpected(failure));
            return;
        }
        pending->done({});
    });
}

} // namespace vimek
