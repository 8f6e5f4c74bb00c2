#include "platform/LibsecretPasswords.h"

#include "platform/SecretServiceCalls.h"

#include <libsecret/secret.h>

#include <algorithm>

namespace vimek {

using secretservice::pending;
using secretservice::take;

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
    switch (secretservice::classify(error)) {
    case secretservice::Failure::Unavailable:
        return Error{"no keyring (Secret Service) is running"};
    case secretservice::Failure::TimedOut:
        return Error{"the keyring did not answer in time"};
    case secretservice::Failure::Refused:
        break;
    }
    return Error{std::string("the keyring refused: ") + error->message};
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
            // Only a password that is valid UTF-8 is one.
            auto found = secretservice::finishLookup(result, describe);
            if (auto p = take<PasswordCallback>(data))
                p->done(std::move(found));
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
