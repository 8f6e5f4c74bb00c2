#include "platform/SecretServiceCalls.h"

#include <libsecret/secret.h>

namespace vimek::secretservice {

Failure classify(const GError* error)
{
    if (error->domain == G_SPAWN_ERROR || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)
        || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_FAILED))
        return Failure::Unavailable;
    if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT) || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT))
        return Failure::TimedOut;
    return Failure::Refused;
}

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
    if (secret && g_utf8_validate(secret, -1, nullptr))
        value = std::string(secret);
    secret_password_free(secret);
    return value;
}

} // namespace vimek::secretservice
