#include "platform/LibsecretPasswords.h"

#include <libsecret/secret.h>

#include <algorithm>

namespace vimek {

namespace {

const SecretSchema* schema()
{
    static const SecretSchema value = {
        "org.vimek.WebsitePassword",
        SECRET_SCHEMA_NONE,
        {
            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"protocol", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &value;
}

Error describe(const GError* error)
{
    // No bus, or nobody answering for the Secret Service on it.
    if (error->domain == G_SPAWN_ERROR || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)
        || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_FAILED))
        return Error{"no keyring (Secret Service) is running"};
    if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT))
        return Error{"the keyring did not answer in time"};
    return Error{std::string("the keyring refused: ") + error->message};
}

template <typename Callback>
struct Pending {
    std::weak_ptr<bool> alive;
    Callback done;
};

template <typename Callback>
Pending<Callback>* pending(const std::shared_ptr<bool>& alive, Callback done)
{
    return new Pending<Callback>{alive, std::move(done)};
}

// Takes the pending call back; none when the store went away meanwhile.
template <typename Callback>
std::unique_ptr<Pending<Callback>> take(gpointer data)
{
    std::unique_ptr<Pending<Callback>> p(static_cast<Pending<Callback>*>(data));
    if (p->alive.expired())
        return nullptr;
    return p;
}

void finishDone(gboolean ok, GError* error, gpointer data)
{
    auto p = take<WebsitePasswordStore::DoneCallback>(data);
    if (!p) {
        g_clear_error(&error);
        return;
    }
    if (error) {
        Error failure = describe(error);
        g_error_free(error);
        p->done(std::unexpected(failure));
        return;
    }
    if (!ok) {
        p->done(std::unexpected(Error{"the keyring did not keep it"}));
        return;
    }
    p->done({});
}

} // namespace

LibsecretPasswords::LibsecretPasswords() = default;

LibsecretPasswords::~LibsecretPasswords()
{
    *m_alive = false;
}

void LibsecretPasswords::list(ListCallback done)
{
    // Without the unlock flag a locked keyring lists its items' attributes and asks nothing.
    secret_password_search(schema(), SECRET_SEARCH_ALL, nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            GList* items = secret_password_search_finish(result, &error);
            auto p = take<ListCallback>(data);
            if (!p) {
                g_clear_error(&error);
                g_list_free_full(items, g_object_unref);
                return;
            }
            if (error) {
                Error failure = describe(error);
                g_error_free(error);
                p->done(std::unexpected(failure));
                return;
            }
            std::vector<SavedLogin> logins;
            for (GList* l = items; l; l = l->next) {
                GHashTable* attributes = secret_retrievable_get_attributes(SECRET_RETRIEVABLE(l->data));
                auto* server = static_cast<const char*>(g_hash_table_lookup(attributes, "server"));
                auto* account = static_cast<const char*>(g_hash_table_lookup(attributes, "account"));
                if (server)
                    logins.push_back({server, account ? account : ""});
                g_hash_table_unref(attributes);
            }
            g_list_free_full(items, g_object_unref);
            std::sort(logins.begin(), logins.end());
            p->done(std::move(logins));
        },
        pending(m_alive, std::move(done)), nullptr);
}

void LibsecretPasswords::password(const std::string& host, const std::string& user, PasswordCallback done)
{
    secret_password_lookup(schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            gchar* secret = secret_password_lookup_finish(result, &error);
            auto p = take<PasswordCallback>(data);
            if (!p) {
                g_clear_error(&error);
                secret_password_free(secret);
                return;
            }
            if (error) {
                Error failure = describe(error);
                g_error_free(error);
                p->done(std::unexpected(failure));
                return;
            }
            std::optional<std::string> value;
            // Only a password that is valid UTF-8 is one.
            if (secret && g_utf8_validate(secret, -1, nullptr))
                value = std::string(secret);
            secret_password_free(secret);
            p->done(std::move(value));
        },
        pending(m_alive, std::move(done)), "server", host.c_str(), "account", user.c_str(), "protocol", "https", nullptr);
}

void LibsecretPasswords::save(const std::string& host, const std::string& user, const std::string& password, DoneCallback done)
{
    secret_password_store(schema(), SECRET_COLLECTION_DEFAULT, label, password.c_str(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            gboolean ok = secret_password_store_finish(result, &error);
            finishDone(ok, error, data);
        },
        pending(m_alive, std::move(done)), "server", host.c_str(), "account", user.c_str(), "protocol", "https", nullptr);
}

void LibsecretPasswords::remove(const std::string& host, const std::string& user, DoneCallback done)
{
    secret_password_clear(schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            secret_password_clear_finish(result, &error);
            finishDone(TRUE, error, data);
        },
        pending(m_alive, std::move(done)), "server", host.c_str(), "account", user.c_str(), "protocol", "https", nullptr);
}

} // namespace vimek
