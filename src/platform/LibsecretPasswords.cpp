/*
 * Keeps website logins as keyring items and answers requests later, through the callback that came
 * with them. A request wraps its callback together with m_alive through pending; the completion
 * handler claims the wrapper with take and stays silent if that comes back empty. Errors go
 * through describe, which turns them into a short text. Items are told apart by their attributes,
 * so what save writes has to match what list, password and remove search for.
 */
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
    // The name is stored with an item and matched on lookup, as no flag says otherwise, so logins
    // saved under an old name would not be found under a new one. The entry with a null name ends
    // the attribute list.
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

// The error must not be null, since the last line reads its message. The text is copied, so the
// caller can free the error afterwards, but not before.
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

// The shared end of save and remove. It takes over both error and data and frees the error on each
// path. remove passes TRUE for ok, so the "did not keep it" answer can come only from save.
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
    // Attributes only: a locked keyring lists its items and asks nothing.
    auto* waiting = pending(m_alive, std::move(done));
    secretservice::findItems({{"xdg:schema", schema()->name}}, [waiting](GError* error, auto items) {
        auto p = take<ListCallback>(waiting);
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
        std::vector<SavedLogin> logins;
        for (const auto& item : items) {
            auto server = item.find("server");
            auto account = item.find("account");
            // An item without a server is skipped, while one without an account is listed with an
            // empty user name: "example.org" alone gives {"example.org", ""}.
            if (server != item.end())
                logins.push_back({server->second, account != item.end() ? account->second : ""});
        }
        std::sort(logins.begin(), logins.end());
        p->done(std::move(logins));
    });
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
    // Storing again under the same server, account and protocol replaces the item, so a changed
    // password leaves no second login. The label is the same for each login and plays no part in
    // finding it.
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
    auto* waiting = pending(m_alive, std::move(done));
    secretservice::removeItems({{"xdg:schema", schema()->name}, {"server", host}, {"account", user}, {"protocol", "https"}},
        [waiting](GError* error) { finishDone(TRUE, error, waiting); });
}

} // namespace vimek
