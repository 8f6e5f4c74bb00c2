/*
 * Gets a global shortcut from the desktop portal over D-Bus in two asynchronous steps: bind() asks
 * for a session, and its answer leads to bindShortcuts(), which listens for presses and then asks
 * for the keys. Both steps go through request(), which waits for the portal's Response signal, and
 * end in finish(), which reports the result. Answers can arrive after the object is gone, so the
 * callbacks in request() check a weak pointer to m_alive. The Activated callback holds a plain
 * pointer instead and relies on unbind() to remove it.
 */
#include "palette/quick/gtk/PortalHotKey.h"

#include <glib.h>

namespace vimek::gtk {

namespace {

constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* shortcutsInterface = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char* requestInterface = "org.freedesktop.portal.Request";

// The request object the portal answers on: its path is made of our unique bus name and
// the token we pass, so the answer can be awaited before the call is made.
std::string requestPath(GDBusConnection* bus, const std::string& token)
{
    // With the unique name ":1.42" and the token "vimek1" the path ends in "/request/1_42/vimek1".
    // It has to match the portal's own path exactly, or the Response passes unheard.
    std::string sender = g_dbus_connection_get_unique_name(bus);
    if (!sender.empty() && sender[0] == ':')
        sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.')
            c = '_';
    // Appended in place: GCC 12 misreads a chain of + on a temporary as overrunning it.
    std::string path = portalPath;
    path += "/request/";
    path += sender;
    path += '/';
    path += token;
    return path;
}

// What one awaited Response needs. The signal subscription owns it and deletes it through its
// destroy function, whether an answer came or the call failed.
struct Pending {
    std::weak_ptr<bool> alive;
    std::function<void(guint32, GVariant*)> answered;
    GDBusConnection* bus;
    guint subscription = 0;
};

} // namespace

PortalHotKey::PortalHotKey(Glib::RefPtr<Gio::DBus::Connection> bus)
    : m_bus(std::move(bus))
{
}

PortalHotKey::~PortalHotKey()
{
    *m_alive = false;
    // Has to happen here: the Activated subscription would otherwise keep calling into a destroyed
    // object.
    unbind();
}

void PortalHotKey::request(const char* method, GVariant* arguments, const std::string& token,
    std::function<void(guint32, GVariant*)> answered)
{
    GDBusConnection* bus = m_bus->gobj();
    auto* pending = new Pending{m_alive, std::move(answered), bus};
    pending->subscription = g_dbus_connection_signal_subscribe(bus, portalName, requestInterface, "Response",
        requestPath(bus, token).c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection* connection, const char*, const char*, const char*, const char*, GVariant* parameters, gpointer data) {
            auto* p = static_cast<Pending*>(data);
            // One request gets one answer, so the subscription ends with it. GLib runs the destroy
            // function later from the main loop, not inside this call, so `p` can still be used
            // below.
            g_dbus_connection_signal_unsubscribe(connection, p->subscription);
            guint32 response = 2;
            GVariant* results = nullptr;
            // "@a{sv}" hands over a reference, released below, so `answered` has to copy whatever
            // it wants to keep from the results.
            g_variant_get(parameters, "(u@a{sv})", &response, &results);
            if (p->alive.lock())
                p->answered(response, results);
            g_variant_unref(results);
        },
        pending, [](gpointer data) { delete static_cast<Pending*>(data); });
    // The method's reply needs a record of its own: the Response may arrive first, and the Pending
    // is then already deleted.
    struct Sent {
        std::weak_ptr<bool> alive;
        PortalHotKey* self;
        GDBusConnection* bus;
        guint subscription;
    };
    // The 5000 ms limit the wait for the method's reply, not for the Response, which may depend on
    // the user. The object path in the reply is dropped, as the subscription was made for the path
    // worked out beforehand.
    g_dbus_connection_call(bus, portalName, portalPath, shortcutsInterface, method, arguments, G_VARIANT_TYPE("(o)"),
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Sent> sent(static_cast<Sent*>(data));
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            if (reply)
                return g_variant_unref(reply);
            // No portal, or one without global shortcuts: nobody will answer the request.
            g_error_free(error);
            // Also frees the Pending, through the subscription's destroy function.
            g_dbus_connection_signal_unsubscribe(sent->bus, sent->subscription);
            if (sent->alive.lock())
                sent->self->finish(HotKeyResult::Unsupported);
        },
        new Sent{m_alive, this, bus, pending->subscription});
}

void PortalHotKey::bind(std::function<void()> pressed, std::function<void(HotKeyResult)> done)
{
    // Comes first because it ends the earlier session and clears m_pressed, which is set next.
    unbind();
    m_pressed = std::move(pressed);
    m_done = std::move(done);
    // The number keeps request paths apart: a first bind() uses "vimek1" and "vimeksession1", its
    // bindShortcuts() "vimek2", and the next bind() "vimek3".
    std::string token = "vimek" + std::to_string(++m_serial);
    std::string sessionToken = "vimeksession" + std::to_string(m_serial);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "session_handle_token", g_variant_new_string(sessionToken.c_str()));
    request("CreateSession", g_variant_new("(a{sv})", &options), token, [this](guint32 response, GVariant* results) {
        const char* session = nullptr;
        if (response != 0 || !g_variant_lookup(results, "session_handle", "&s", &session) || !session)
            return finish(HotKeyResult::Unsupported);
        // The lookup with "&s" only borrows the text from `results`, so it is copied before
        // request() releases them.
        m_session = session;
        bindShortcuts();
    });
}

void PortalHotKey::bindShortcuts()
{
    std::string token = "vimek" + std::to_string(++m_serial);
    GVariantBuilder shortcut;
    g_variant_builder_init(&shortcut, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&shortcut, "{sv}", "description", g_variant_new_string("Show or hide Little Vimek"));
    g_variant_builder_add(&shortcut, "{sv}", "preferred_trigger", g_variant_new_string("SHIFT+ALT+space"));
    GVariantBuilder shortcuts;
    g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
    g_variant_builder_add(&shortcuts, "(sa{sv})", shortcutID, &shortcut);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    // Building a value uses up the builders passed in, so none of them is cleared by hand.
    GVariant* arguments = g_variant_new("(oa(sa{sv})sa{sv})", m_session.c_str(), &shortcuts, "", &options);

    // In place before the keys are asked for, so that a press right after the binding is heard. It
    // stays until unbind().
    m_activated = g_dbus_connection_signal_subscribe(m_bus->gobj(), portalName, shortcutsInterface, "Activated", portalPath,
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters, gpointer data) {
            auto* self = static_cast<PortalHotKey*>(data);
            const char* session = nullptr;
            const char* id = nullptr;
            g_variant_get_child(parameters, 0, "&o", &session);
            g_variant_get_child(parameters, 1, "&s", &id);
            // The signal is subscribed to on the portal's shared object, so both the session and
            // the id have to be ours.
            if (self->m_pressed && session && self->m_session == session && id && std::string(id) == shortcutID)
                self->m_pressed();
        },
        this, nullptr);
    request("BindShortcuts", arguments, token, [this](guint32 response, GVariant* results) {
        // Becomes true when the portal's list names our id. An empty list, or a response other
        // than 0, leaves it false.
        bool bound = false;
        if (GVariant* list = response == 0 ? g_variant_lookup_value(results, "shortcuts", G_VARIANT_TYPE("a(sa{sv})")) : nullptr) {
            GVariantIter iter;
            g_variant_iter_init(&iter, list);
            const char* id = nullptr;
            GVariant* properties = nullptr;
            // Each round hands over a reference to `properties`, which has to be released, while
            // `id` is borrowed from the list.
            while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, &properties)) {
                bound = bound || std::string(id) == shortcutID;
                g_variant_unref(properties);
            }
            g_variant_unref(list);
        }
        // The desktop declined or gave the keys to nobody: as good as taken.
        finish(bound ? HotKeyResult::Bound : HotKeyResult::Taken);
    });
}

void PortalHotKey::finish(HotKeyResult result)
{
    // Cleans up before `done` hears of the failure; done afterwards, it would undo a bind() that
    // `done` starts.
    if (result != HotKeyResult::Bound)
        unbind();
    // Emptied before the call, so one bind() reports at most once and a callback stored by a new
    // bind() inside `done` is kept.
    if (auto done = std::exchange(m_done, nullptr))
        done(result);
}

// Emptying the id and the session makes a second call harmless. The Close call has no callback, so
// nobody waits for its reply.
void PortalHotKey::unbind()
{
    if (m_activated)
        g_dbus_connection_signal_unsubscribe(m_bus->gobj(), m_activated);
    m_activated = 0;
    // Closing the session gives the keys back.
    if (!m_session.empty())
        g_dbus_connection_call(m_bus->gobj(), portalName, m_session.c_str(), "org.freedesktop.portal.Session", "Close",
            nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    m_session.clear();
    m_pressed = nullptr;
}

} // namespace vimek::gtk
