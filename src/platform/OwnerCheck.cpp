#include "platform/OwnerCheck.h"

#include <gio/gio.h>

#include <memory>
#include <utility>

namespace vimek {

namespace {

constexpr const char* service = "org.freedesktop.secrets";
constexpr const char* servicePath = "/org/freedesktop/secrets";
constexpr const char* serviceInterface = "org.freedesktop.Secret.Service";

struct Check {
    GDBusConnection* bus = nullptr;
    std::string collection;
    std::string prompt;
    guint subscription = 0;
    std::function<void(bool)> done;

    ~Check()
    {
        if (subscription)
            g_dbus_connection_signal_unsubscribe(bus, subscription);
        if (bus)
            g_object_unref(bus);
    }
    void finish(bool passed)
    {
        if (done)
            std::exchange(done, nullptr)(passed);
    }
};

using Step = void (*)(std::shared_ptr<Check>, GVariant* reply);

void call(std::shared_ptr<Check> check, const char* path, const char* interface, const char* method, GVariant* args,
    const char* replyType, Step next)
{
    struct Pending {
        std::shared_ptr<Check> check;
        Step next;
    };
    GDBusConnection* bus = check->bus;
    g_dbus_connection_call(bus, service, path, interface, method, args, G_VARIANT_TYPE(replyType),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
            if (!reply) {
                pending->check->finish(false);
                return;
            }
            pending->next(pending->check, reply);
            g_variant_unref(reply);
        },
        new Pending{std::move(check), next});
}

GVariant* pathList(const std::string& path)
{
    const char* paths[] = {path.c_str()};
    return g_variant_new("(@ao)", g_variant_new_objv(paths, 1));
}

void prompted(std::shared_ptr<Check> check, GVariant*)
{
    // The answer comes with the prompt's Completed signal.
    (void)check;
}

void unlocked(std::shared_ptr<Check> check, GVariant* reply)
{
    const char* prompt = nullptr;
    g_variant_get(reply, "(@ao&o)", nullptr, &prompt);
    // Unlocked without asking anyone: nothing was checked.
    if (!prompt || std::string(prompt) == "/") {
        check->finish(false);
        return;
    }
    check->prompt = prompt;
    auto* held = new std::shared_ptr<Check>(check);
    check->subscription = g_dbus_connection_signal_subscribe(check->bus, nullptr, "org.freedesktop.Secret.Prompt",
        "Completed", prompt, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters, gpointer data) {
            auto check = *static_cast<std::shared_ptr<Check>*>(data);
            gboolean dismissed = TRUE;
            g_variant_get(parameters, "(bv)", &dismissed, nullptr);
            check->finish(!dismissed);
        },
        held, [](gpointer data) { delete static_cast<std::shared_ptr<Check>*>(data); });
    call(check, prompt, "org.freedesktop.Secret.Prompt", "Prompt", g_variant_new("(s)", ""), "()", prompted);
}

void locked(std::shared_ptr<Check> check, GVariant*)
{
    call(check, servicePath, serviceInterface, "Unlock", pathList(check->collection), "(aoo)", unlocked);
}

void aliased(std::shared_ptr<Check> check, GVariant* reply)
{
    const char* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    if (!path || std::string(path) == "/") {
        check->finish(false);
        return;
    }
    check->collection = path;
    call(check, servicePath, serviceInterface, "Lock", pathList(check->collection), "(aoo)", locked);
}

} // namespace

SecretServiceOwnerCheck::SecretServiceOwnerCheck(GDBusConnection* bus)
    : m_bus(bus ? G_DBUS_CONNECTION(g_object_ref(bus)) : nullptr)
{
}

SecretServiceOwnerCheck::~SecretServiceOwnerCheck()
{
    if (m_bus)
        g_object_unref(m_bus);
}

void SecretServiceOwnerCheck::confirm(const std::string&, std::function<void(bool)> done)
{
    auto check = std::make_shared<Check>();
    check->done = std::move(done);
    check->bus = m_bus ? G_DBUS_CONNECTION(g_object_ref(m_bus)) : g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!check->bus) {
        // Answered on the main loop, never inside the caller.
        g_idle_add_once([](gpointer data) {
            std::unique_ptr<std::shared_ptr<Check>> held(static_cast<std::shared_ptr<Check>*>(data));
            (*held)->finish(false);
        }, new std::shared_ptr<Check>(check));
        return;
    }
    call(check, servicePath, serviceInterface, "ReadAlias", g_variant_new("(s)", "default"), "(o)", aliased);
}

} // namespace vimek
