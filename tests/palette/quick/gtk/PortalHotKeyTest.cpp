/*
 * Tests PortalHotKey over a private message bus, with a fake that takes the desktop portal's name
 * on a connection of its own. Each call to the fake lands in onCall(), which first returns a
 * request path and then emits the outcome as a Response signal on that path. CreateSession comes
 * first, since the session path stored there is what press() sends later. Calls and signals are
 * delivered by the main loop, so a test has to pump it before it can see a result.
 */
#include "MainLoop.h"
#include "PrivateDesktop.h"
#include "palette/quick/gtk/PortalHotKey.h"

#include <giomm/init.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace vimek;
using namespace vimek::gtk;
using namespace vimek::test;

namespace {

// GDBus checks incoming calls against this description and turns away other methods or argument
// types by itself. So onCall() sees only these two methods, and its else branch can only be
// BindShortcuts.
constexpr const char* introspection = R"XML(
<node>
  <interface name="org.freedesktop.portal.GlobalShortcuts">
    <method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="BindShortcuts">
      <arg type="o" direction="in"/><arg type="a(sa{sv})" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
    </method>
  </interface>
</node>)XML";

// The desktop portal's global shortcuts as a desktop offers them, on a connection of its
// own: it answers every request through its Response signal, binds what it is asked to
// (or declines), and presses a bound shortcut on request.
class FakeShortcutPortal {
public:
    // bindResponse is the code sent back for BindShortcuts: 0 accepts the binding, and the tests
    // use 1 to decline it.
    explicit FakeShortcutPortal(const std::string& address, guint32 bindResponse = 0)
        : bindResponse(bindResponse)
    {
        // A separate connection gives the fake its own unique name on the bus, so it and the
        // tested code talk as two programs would.
        connection = g_dbus_connection_new_for_address_sync(address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        info = g_dbus_node_info_new_for_xml(introspection, nullptr);
        static const GDBusInterfaceVTable vtable{&FakeShortcutPortal::onCall, nullptr, nullptr, {}};
        // Registered before the name is asked for, so that a call arriving as soon as the name is
        // owned already finds the object.
        g_dbus_connection_register_object(connection, "/org/freedesktop/portal/desktop", info->interfaces[0], &vtable, this,
            nullptr, nullptr);
        // Waits for the bus to reply, so the request for the name is settled before a test makes
        // its PortalHotKey.
        GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply)
            g_variant_unref(reply);
    }
    ~FakeShortcutPortal()
    {
        // Closing the connection makes the bus give up the portal's name. The test for a missing
        // portal relies on this.
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
        g_dbus_node_info_unref(info);
    }

    void press(const std::string& id)
    {
        // Sent to everyone on the bus, not to one receiver. The session must have been created
        // first, because an empty string is not a valid object path. The null for a{sv} stands for
        // an empty dictionary.
        g_dbus_connection_emit_signal(connection, nullptr, "/org/freedesktop/portal/desktop",
            "org.freedesktop.portal.GlobalShortcuts", "Activated",
            g_variant_new("(osta{sv})", session.c_str(), id.c_str(), guint64(0), nullptr), nullptr);
    }

    guint32 bindResponse;
    std::string session;
    std::string trigger;
    int binds = 0;

private:
    static void onCall(GDBusConnection* connection, const char* sender, const char*, const char*, const char* method,
        GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
    {
        auto* self = static_cast<FakeShortcutPortal*>(data);
        // The options are the last argument of both methods: index 0 for CreateSession, index 3
        // for BindShortcuts.
        GVariant* options = g_variant_get_child_value(parameters, g_variant_n_children(parameters) - 1);
        // The default stays when the caller gives no token. A token that is found points into
        // options, so options must live until the paths are built.
        const char* token = "t";
        g_variant_lookup(options, "handle_token", "&s", &token);
        // The request path contains the caller's unique name without its colon and with
        // underscores for dots: ":1.42" becomes "1_42", and the path ends in "request/1_42/t" for
        // token "t".
        std::string caller = sender + 1;
        for (char& c : caller)
            if (c == '.')
                c = '_';
        std::string request = "/org/freedesktop/portal/desktop/request/" + caller + "/" + token;
        // The reply carries only the path. The outcome follows below as a signal, so the caller
        // knows the path before the result.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", request.c_str()));

        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        guint32 response = 0;
        if (std::string(method) == "CreateSession") {
            const char* sessionToken = "s";
            g_variant_lookup(options, "session_handle_token", "&s", &sessionToken);
            // Kept for press(), which must name the session its shortcut belongs to.
            self->session = "/org/freedesktop/portal/desktop/session/" + caller + "/" + sessionToken;
            g_variant_builder_add(&results, "{sv}", "session_handle", g_variant_new_string(self->session.c_str()));
        } else {
            // Counts declined requests too.
            ++self->binds;
            response = self->bindResponse;
            GVariant* asked = g_variant_get_child_value(parameters, 1);
            GVariantBuilder bound;
            g_variant_builder_init(&bound, G_VARIANT_TYPE("a(sa{sv})"));
            GVariantIter iter;
            g_variant_iter_init(&iter, asked);
            const char* id = nullptr;
            GVariant* properties = nullptr;
            // id is borrowed from asked, which therefore stays alive until the loop ends.
            // properties is a new reference in each round and is released there.
            while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, &properties)) {
                const char* preferred = "";
                g_variant_lookup(properties, "preferred_trigger", "&s", &preferred);
                // With several shortcuts the last one's trigger would remain; a missing preference
                // leaves it empty.
                self->trigger = preferred;
                GVariantBuilder given;
                g_variant_builder_init(&given, G_VARIANT_TYPE_VARDICT);
                g_variant_builder_add(&given, "{sv}", "trigger_description", g_variant_new_string("Shift+Alt+Space"));
                // Adding the builder also ends it, so each round starts a new one.
                g_variant_builder_add(&bound, "(sa{sv})", id, &given);
                g_variant_unref(properties);
            }
            g_variant_unref(asked);
            // The list is sent even when the binding is declined; the response code alone says no.
            g_variant_builder_add(&results, "{sv}", "shortcuts", g_variant_builder_end(&bound));
        }
        g_variant_unref(options);
        // Goes to the caller only, on the path it was just given.
        g_dbus_connection_emit_signal(connection, sender, request.c_str(), "org.freedesktop.portal.Request", "Response",
            g_variant_new("(ua{sv})", response, &results), nullptr);
    }

    GDBusConnection* connection = nullptr;
    GDBusNodeInfo* info = nullptr;
};

class PortalHotKeyTest : public ::testing::Test {
protected:
    PortalHotKeyTest()
    {
        // giomm needs its types registered before the first wrapper is made.
        Gio::init();
        bus = Gio::DBus::Connection::create_for_address_sync(desktop.busAddress(),
            Gio::DBus::ConnectionFlags::AUTHENTICATION_CLIENT | Gio::DBus::ConnectionFlags::MESSAGE_BUS_CONNECTION);
    }

    // Waits for the answer by running the main loop. The result is empty if none comes before the
    // wait runs out, and that fails the caller's comparison.
    std::optional<HotKeyResult> bind(PortalHotKey& key)
    {
        std::optional<HotKeyResult> result;
        key.bind([this] { ++presses; }, [&](HotKeyResult r) { result = r; });
        pumpMainLoopUntil([&] { return result.has_value(); }, 10);
        return result;
    }

    // Declared before bus, so it is built first and destroyed last: the connection needs the bus
    // address and goes away before the desktop does.
    PrivateDesktop desktop;
    Glib::RefPtr<Gio::DBus::Connection> bus;
    int presses = 0;
};

} // namespace

TEST_F(PortalHotKeyTest, a_portal_binds_shift_alt_space_and_its_presses_toggle)
{
    ASSERT_TRUE(desktop.ok());
    FakeShortcutPortal portal(desktop.busAddress());
    PortalHotKey key(bus);
    EXPECT_EQ(bind(key), HotKeyResult::Bound);
    EXPECT_EQ(portal.trigger, "SHIFT+ALT+space");
    // Our own press goes out first and ends the wait below. Draining the loop then lets the
    // foreign one arrive, which would make the count 2 if it were heard.
    portal.press(PortalHotKey::shortcutID);
    portal.press("someone-else");
    pumpMainLoopUntil([&] { return presses > 0; }, 10);
    drainMainLoop();
    EXPECT_EQ(presses, 1) << "only our own shortcut counts";

    key.unbind();
    portal.press(PortalHotKey::shortcutID);
    // Gives a press that is still heard the time to arrive; without it the check would pass too
    // early.
    drainMainLoop();
    EXPECT_EQ(presses, 1) << "unbound: presses are no longer heard";
}

TEST_F(PortalHotKeyTest, a_declined_binding_is_taken_and_no_portal_is_unsupported)
{
    ASSERT_TRUE(desktop.ok());
    {
        // The inner scope ends this portal before the next bind, so that `nobody` finds no owner
        // for the portal's name.
        FakeShortcutPortal declining(desktop.busAddress(), 1);
        PortalHotKey key(bus);
        EXPECT_EQ(bind(key), HotKeyResult::Taken);
    }
    PortalHotKey nobody(bus);
    EXPECT_EQ(bind(nobody), HotKeyResult::Unsupported);
}
