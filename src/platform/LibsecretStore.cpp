#include "platform/LibsecretStore.h"

#include "platform/SecretServiceCalls.h"

#include <libsecret/secret.h>

namespace vimek {

const char* const LibsecretStore::unavailableMessage
    = "No keyring (Secret Service) is running, so the key can't be kept safely. "
      "Start GNOME Keyring or another Secret Service and try again.";

using secretservice::pending;
using secretservice::take;

namespace {

const SecretSchema* keySchema()
{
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

void LibsecretStore::lookup(const std::string& service, const std::string& account, LookupCallback done)
{
    secret_password_lookup(
        keySchema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto found = secretservice::finishLookup(result, describeFailure);
            if (auto p = take<LookupCallback>(data))
                p->done(std::move(found));
        },
        pending(m_alive, std::move(done)), "service", service.c_str(), "account", account.c_str(), nullptr);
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
