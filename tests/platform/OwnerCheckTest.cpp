#include "MainLoop.h"

#include "platform/OwnerCheck.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

using namespace vimek;

// A desktop without a Secret Service cannot check anyone: the answer is no, never yes.
TEST(OwnerCheck, a_bus_without_a_secret_service_refuses)
{
    GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(g_test_dbus_get_bus_address(bus),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    ASSERT_TRUE(connection);
    {
        SecretServiceOwnerCheck check(connection);
        std::optional<bool> answer;
        check.confirm("fill your password for localhost", [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value()) << "answered on the main loop, not inside the call";
        ASSERT_TRUE(test::runMainLoopUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer, std::optional<bool>(false));
    }
    g_object_unref(connection);
    g_test_dbus_down(bus);
    g_object_unref(bus);
}
