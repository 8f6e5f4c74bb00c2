#include "platform/LibsecretStore.h"

#include <libsecret/secret.h>

namespace vimek {

const char* const LibsecretStore::unavailableMessage
    = "No keyring (Secret Service) is running, so the key can't be kept safely. "
      "Start GNOME Keyring or another Secret Service and try again.";

namespace {

const SecretSchema* schema()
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

Error describe(const GError* error)
{
    // A missing bus or a missing service both mean there is nowhere safe to keep a key.
    if (error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR || error->domain == G_SPAWN_ERROR)
        return Error{LibsecretStore::unavailableMessage};
    return Error{std::string("The keyring refused: ") + error->message};
}

template <typename Callback>
struct Pending {
    std::weak_ptr<bool> alive;
    Callback done;
};

} // namespace

LibsecretStore::LibsecretStore() = default;

LibsecretStore::~LibsecretStore()
{
    *m_alive = false;
}

void LibsecretStore::lookup(const std::string& service, const std::string& account, LookupCallback done)
{
    auto* pending = new Pending<LookupCallback>{m_alive, std::move(done)};
    secret_password_lookup(
        schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending<LookupCallback>> pending(static_cast<Pending<LookupCallback>*>(data));
            GError* error = nullptr;
            gchar* secret = secret_password_lookup_finish(result, &error);
            if (pending->alive.expired()) {
                g_clear_error(&error);
                secret_password_free(secret);
                return;
            }
            if (error) {
                Error failure = describe(error);
                g_error_free(error);
                pending->done(std::unexpected(failure));
                return;
            }
            if (!secret) {
                pending->done(std::optional<std::string>{});
                return;
            }
            std::string value(secret);
            secret_password_free(secret);
            pending->done(std::optional<std::string>{std::move(value)});
        },
        pending, "service", service.c_str(), "account", account.c_str(), nullptr);
}

void LibsecretStore::store(const std::string& service, const std::string& account, const std::string& secret,
    const std::string& label, DoneCallback done)
{
    auto* pending = new Pending<DoneCallback>{m_alive, std::move(done)};
    // One call that replaces the item with these attributes, so a failure leaves the old
    // secret where it was.
    secret_password_store(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending<DoneCallback>> pending(static_cast<Pending<DoneCallback>*>(data));
            GError* error = nullptr;
            gboolean stored = secret_password_store_finish(result, &error);
            if (pending->alive.expired()) {
                g_clear_error(&error);
                return;
            }
            if (!stored || error) {
                Error failure = error ? describe(error) : Error{"The keyring did not keep the key."};
                g_clear_error(&error);
                pending->done(std::unexpected(failure));
                return;
            }
            pending->done({});
        },
        pending, "service", service.c_str(), "account", account.c_str(), nullptr);
}

void LibsecretStore::remove(const std::string& service, const std::string& account, DoneCallback done)
{
    auto* pending = new Pending<DoneCallback>{m_alive, std::move(done)};
    secret_password_clear(
        schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending<DoneCallback>> pending(static_cast<Pending<DoneCallback>*>(data));
            GError* error = nullptr;
            // False without an error only means there was nothing to remove.
            secret_password_clear_finish(result, &error);
            if (pending->alive.expired()) {
                g_clear_error(&error);
                return;
            }
            if (error) {
                Error failure = describe(error);
                g_error_free(error);
                pending->done(std::unexpected(failure));
                return;
            }
            pending->done({});
        },
        pending, "service", service.c_str(), "account", account.c_str(), nullptr);
}

} // namespace vimek
