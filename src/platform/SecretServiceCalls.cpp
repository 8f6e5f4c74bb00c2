/*
 * Lists and deletes keyring items by talking to the Secret Service over D-Bus, without blocking,
 * and sorts its errors into a few kinds. findItems() and removeItems() both start with search(),
 * which yields the bus and the matching object paths. callEach() then makes one call per path, and
 * a heap-allocated Gathering collects the replies until the last one settles it and runs `done`.
 * The bus reference passes from search() to the Gathering, and an error passes to whoever receives
 * it last. finishLookup() stands apart and completes a libsecret password lookup.
 */
#include "platform/SecretServiceCalls.h"

#include <libsecret/secret.h>

namespace vimek::secretservice {

// Needs a non-null error, which it only reads. Whatever matches neither list counts as Refused:
// SECRET_ERROR_IS_LOCKED, which removeItems() reports for a locked keyring, ends up there.
Failure classify(const GError* error)
{
    if (error->domain == G_SPAWN_ERROR || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)
        || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND)
        || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_FAILED))
        return Failure::Unavailable;
    // These say that no answer came in time, not that the service is absent, so they are kept
    // apart from Unavailable.
    if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT)
        || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT))
        return Failure::TimedOut;
    return Failure::Refused;
}

namespace {

constexpr const char* serviceName = "org.freedesktop.secrets";
constexpr const char* servicePath = "/org/freedesktop/secrets";
constexpr const char* itemInterface = "org.freedesktop.Secret.Item";

// Tells that the object behind a path no longer exists. A call on a removed object may be answered
// as an unknown method as well as an unknown object, so both count.
bool vanished(const GError* error)
{
    return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT)
        || g_error_matches(error, SECRET_ERROR, SECRET_ERROR_NO_SUCH_OBJECT);
}

// One call made of several answers: `done` runs once, after the last of them, with the
// first error any of them gave.
template <typename Value> struct Gathering {
    std::function<void(GError*, Value)> done;
    // An owned reference, released by the destructor.
    GDBusConnection* bus = nullptr;
    // Calls sent and not yet answered; the Gathering must outlive them all, as each holds a bare
    // pointer to it.
    int waiting = 0;
    GError* first = nullptr;
    Value value {};

    ~Gathering()
    {
        if (bus)
            g_object_unref(bus);
    }
    // Takes ownership of the error: the first is kept for `done` and later ones are freed.
    // Stripping removes the D-Bus error name that GDBus puts before the message and leaves the
    // domain and code for classify().
    void failed(GError* error)
    {
        g_dbus_error_strip_remote_error(error);
        if (first)
            g_error_free(error);
        else
            first = error;
    }
    // Does nothing while answers are due; otherwise deletes `g`, so the caller must not touch it
    // afterwards. With three calls out, the first two answers return early and the third runs
    // `done`.
    static void settle(Gathering* g)
    {
        if (g->waiting > 0)
            return;
        // Everything `done` needs is moved out first, so the Gathering and its bus reference are
        // gone before the callback runs. The error is not freed here: it belongs to `done`.
        auto done = std::move(g->done);
        GError* error = g->first;
        Value value = std::move(g->value);
        delete g;
        done(error, std::move(value));
    }
};

// Calls `method` on every object in `objects`, counting each call in `g` and settling it
// after the last answer. `take` reads a reply into the gathering; an object that was gone
// by then (deleted meanwhile by another call) counts as done.
template <typename Value>
void callEach(Gathering<Value>* g, const std::vector<std::string>& objects, const char* interface,
    const char* method, GVariant* (*arguments)(), const GVariantType* replyType,
    void (*take)(Gathering<Value>&, GVariant* reply))
{
    struct Call {
        Gathering<Value>* g;
        void (*take)(Gathering<Value>&, GVariant*);
    };
    for (const auto& path : objects) {
        // Counted before the call goes out, so `waiting` covers it by the time its answer arrives.
        ++g->waiting;
        g_dbus_connection_call(
            g->bus, serviceName, path.c_str(), interface, method, arguments ? arguments() : nullptr, replyType,
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                // Owns the Call from here on, so it is freed on each way out of the callback.
                std::unique_ptr<Call> call(static_cast<Call*>(data));
                GError* error = nullptr;
                GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
                if (reply) {
                    // The reply is released right after `take`, which must copy whatever it wants
                    // to keep.
                    call->take(*call->g, reply);
                    g_variant_unref(reply);
                } else if (vanished(error)) {
                    g_error_free(error);
                } else {
                    // One failure doesn't stop the others: the remaining calls still run, and
                    // their results are still gathered.
                    call->g->failed(error);
                }
                --call->g->waiting;
                Gathering<Value>::settle(call->g);
            },
            new Call { g, take });
    }
    // Covers an empty list, where no answer would ever come to settle it; `done` then runs at
    // once. With calls out, `waiting` is above zero and this returns.
    Gathering<Value>::settle(g);
}

struct Found {
    std::vector<std::string> unlocked;
    std::vector<std::string> locked;
};

// The “&o” format lends pointers into the variant, so each path is copied into a string before the
// caller releases the list.
std::vector<std::string> paths(GVariant* list)
{
    std::vector<std::string> out;
    GVariantIter iter;
    const char* path = nullptr;
    g_variant_iter_init(&iter, list);
    while (g_variant_iter_next(&iter, "&o", &path))
        out.push_back(path);
    return out;
}

// SearchItems on the session bus's Secret Service; `found` gets the bus (a reference it
// owns) to go on with.
void search(const ItemAttributes& attributes, std::function<void(GError*, GDBusConnection*, Found)> found)
{
    g_bus_get(
        G_BUS_TYPE_SESSION, nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            // Takes back the pair allocated below, which carries the attributes and the callback
            // through the C interface.
            std::unique_ptr<std::pair<ItemAttributes, std::function<void(GError*, GDBusConnection*, Found)>>> call(
                static_cast<std::pair<ItemAttributes, std::function<void(GError*, GDBusConnection*, Found)>>*>(data));
            GError* error = nullptr;
            GDBusConnection* bus = g_bus_get_finish(result, &error);
            if (!bus) {
                call->second(error, nullptr, {});
                return;
            }
            GVariantBuilder builder;
            g_variant_builder_init(&builder, G_VARIANT_TYPE("a{ss}"));
            for (const auto& [name, value] : call->first)
                g_variant_builder_add(&builder, "{ss}", name.c_str(), value.c_str());
            // The second call needs its own heap pair, because the first is freed when this
            // callback returns.
            auto* next = new std::pair<GDBusConnection*, std::function<void(GError*, GDBusConnection*, Found)>>(
                bus, std::move(call->second));
            g_dbus_connection_call(
                bus, serviceName, servicePath, "org.freedesktop.Secret.Service", "SearchItems",
                g_variant_new("(a{ss})", &builder), G_VARIANT_TYPE("(aoao)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                [](GObject*, GAsyncResult* result, gpointer data) {
                    std::unique_ptr<std::pair<GDBusConnection*, std::function<void(GError*, GDBusConnection*, Found)>>>
                        call(static_cast<
                            std::pair<GDBusConnection*, std::function<void(GError*, GDBusConnection*, Found)>>*>(data));
                    GError* error = nullptr;
                    GVariant* reply = g_dbus_connection_call_finish(call->first, result, &error);
                    if (!reply) {
                        // On failure `found` gets no bus, so the reference is dropped here; on
                        // success it is handed over.
                        g_object_unref(call->first);
                        g_dbus_error_strip_remote_error(error);
                        call->second(error, nullptr, {});
                        return;
                    }
                    // The reply holds two lists of object paths, unlocked items first and locked
                    // ones second. Each child comes with its own reference, released below.
                    GVariant* unlocked = g_variant_get_child_value(reply, 0);
                    GVariant* locked = g_variant_get_child_value(reply, 1);
                    Found found { paths(unlocked), paths(locked) };
                    g_variant_unref(unlocked);
                    g_variant_unref(locked);
                    g_variant_unref(reply);
                    call->second(nullptr, call->first, std::move(found));
                },
                next);
        },
        new std::pair<ItemAttributes, std::function<void(GError*, GDBusConnection*, Found)>>(
            attributes, std::move(found)));
}

} // namespace

// `done` gets either an error, which it must free, or the attributes of the matching items,
// unlocked ones first in the calls sent but in the order the answers arrive. No match gives an
// empty list and no error. If any read fails, `done` gets that error together with the items that
// were read.
void findItems(const ItemAttributes& attributes, std::function<void(GError*, std::vector<ItemAttributes>)> done)
{
    search(attributes, [done = std::move(done)](GError* error, GDBusConnection* bus, Found found) mutable {
        if (error) {
            done(error, {});
            return;
        }
        using Items = std::vector<ItemAttributes>;
        auto* g = new Gathering<Items> { std::move(done), bus };
        auto all = std::move(found.unlocked);
        all.insert(all.end(), found.locked.begin(), found.locked.end());
        // A locked item's attributes can be read as well: nothing is unlocked to list.
        callEach<Items>(
            g, all, "org.freedesktop.DBus.Properties", "Get",
            [] { return g_variant_new("(ss)", itemInterface, "Attributes"); }, G_VARIANT_TYPE("(v)"),
            [](Gathering<Items>& g, GVariant* reply) {
                GVariant* boxed = nullptr;
                // Unwraps the variant that Properties.Get puts around a value; `boxed` is a new
                // reference, released at the end.
                g_variant_get(reply, "(v)", &boxed);
                // A property of another type is skipped, since iterating it with the string-pair
                // format below would be invalid.
                if (g_variant_is_of_type(boxed, G_VARIANT_TYPE("a{ss}"))) {
                    ItemAttributes item;
                    GVariantIter iter;
                    const char* name = nullptr;
                    const char* value = nullptr;
                    g_variant_iter_init(&iter, boxed);
                    while (g_variant_iter_next(&iter, "{&s&s}", &name, &value))
                        item[name] = value;
                    g.value.push_back(std::move(item));
                }
                g_variant_unref(boxed);
            });
    });
}

// Deletes the unlocked matches and reports locked ones as an error. With two unlocked items and
// one locked, both deletions are still sent, and `done` gets the locked error after the second
// answer. No match at all counts as success.
void removeItems(const ItemAttributes& attributes, std::function<void(GError*)> done)
{
    search(attributes, [done = std::move(done)](GError* error, GDBusConnection* bus, Found found) mutable {
        if (error) {
            done(error);
            return;
        }
        struct Nothing { };
        auto* g = new Gathering<Nothing> { [done = std::move(done)](GError* e, Nothing) { done(e); }, bus };
        // Recorded before any call is sent, so this error is the first and wins over later ones.
        if (!found.locked.empty())
            g->failed(g_error_new_literal(SECRET_ERROR, SECRET_ERROR_IS_LOCKED, "the keyring is locked"));
        callEach<Nothing>(
            g, found.unlocked, itemInterface, "Delete", nullptr, G_VARIANT_TYPE("(o)"),
            [](Gathering<Nothing>& g, GVariant* reply) {
                const char* prompt = nullptr;
                // Delete answers with the path of a prompt object, or “/” when no prompt is
                // needed. The string is borrowed from the reply.
                g_variant_get(reply, "(&o)", &prompt);
                // A service that wants to ask the user first hasn't deleted anything.
                if (g_strcmp0(prompt, "/") != 0)
                    g.failed(g_error_new_literal(SECRET_ERROR, SECRET_ERROR_IS_LOCKED, "the keyring asks first"));
            });
    });
}

// Keeps three outcomes apart: an error turned into an Error by `describe`, no value, and the
// secret itself. `describe` must copy what it needs, because the GError is freed right after it
// returns.
Result<std::optional<std::string>> finishLookup(GAsyncResult* result, Error (*describe)(const GError*))
{
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_finish(result, &error);
    if (error) {
        Error failure = describe(error);
        g_error_free(error);
        secret_password_free(secret);
        return std::unexpected(failure);
    }
    std::optional<std::string> value;
    // A null secret without an error means nothing matched. A secret that isn't valid UTF-8 gives
    // no value either, so callers only ever get valid text.
    if (secret && g_utf8_validate(secret, -1, nullptr))
        value = std::string(secret);
    // Wipes libsecret's buffer as well as freeing it, which g_free() would not do; null is
    // accepted.
    secret_password_free(secret);
    return value;
}

} // namespace vimek::secretservice
