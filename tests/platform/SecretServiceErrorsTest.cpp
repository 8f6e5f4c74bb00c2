// How the keyring adapters read libsecret's errors: nobody there, no answer in time (an
// unlock prompt left open), or the service's own refusal.
#include "platform/SecretServiceCalls.h"

#include <gtest/gtest.h>

using namespace vimek;
using secretservice::Failure;

// Builds a bare GError for each domain and code and checks which Failure classify makes of it.
TEST(SecretServiceErrors, each_kind_of_error_reads_as_what_happened)
{
    struct Case {
        GQuark domain;
        int code;
        Failure failure;
    };
    // Error codes are unique only within their domain, so both are needed to tell cases apart. One
    // outcome can come from several domains: a timeout may be reported by D-Bus or by GIO. A
    // cancelled call counts as Refused, not as TimedOut.
    const Case cases[] = {
        {G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN, Failure::Unavailable},
        {G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER, Failure::Unavailable},
        {G_IO_ERROR, G_IO_ERROR_NOT_FOUND, Failure::Unavailable},
        {G_SPAWN_ERROR, G_SPAWN_ERROR_NOENT, Failure::Unavailable},
        {G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY, Failure::TimedOut},
        {G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT, Failure::TimedOut},
        {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, Failure::TimedOut},
        {G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, Failure::Refused},
        {G_IO_ERROR, G_IO_ERROR_CANCELLED, Failure::Refused},
    };
    for (const auto& c : cases) {
        // The message is the same in each case, so only domain and code can decide.
        GError* error = g_error_new_literal(c.domain, c.code, "x");
        EXPECT_EQ(secretservice::classify(error), c.failure) << g_quark_to_string(c.domain) << " " << c.code;
        // The error still belongs to the caller after classify, which must not free it.
        g_error_free(error);
    }
}
