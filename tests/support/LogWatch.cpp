/*
 * Hooks into GLib's structured logging: one writer picks the text and domain out of a log entry,
 * asks failsTests for a verdict and records a gtest failure, which does not stop the running test.
 */
#include "LogWatch.h"

#include <glib.h>
#include <gtest/gtest.h>

namespace vimek::test {

namespace {

GLogWriterOutput watch(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    std::string message, domain;
    for (gsize i = 0; i < count; ++i) {
        const std::string key = fields[i].key;
        // A negative length marks a nul-terminated string; a field with an explicit length may be
        // raw bytes and is not read as text.
        if (fields[i].length >= 0 || !fields[i].value)
            continue;
        if (key == "MESSAGE")
            message = static_cast<const char*>(fields[i].value);
        else if (key == "GLIB_DOMAIN")
            domain = static_cast<const char*>(fields[i].value);
    }
    if (failsTests(level, message))
        ADD_FAILURE() << "the program logged " << (domain.empty() ? "" : domain + " ")
                      << ((level & G_LOG_LEVEL_CRITICAL) ? "CRITICAL" : "WARNING") << ": " << message;
    return g_log_writer_default(level, fields, count, nullptr);
}

} // namespace

bool failsTests(int level, const std::string& message)
{
    // A machine without an accessibility bus is no fault of the program's.
    if (message.find("Unable to connect to the accessibility bus") != std::string::npos)
        return false;
    // This test comes after the exemption, so an exempt message passes even at CRITICAL level.
    if (level & G_LOG_LEVEL_CRITICAL)
        return true;
    return (level & G_LOG_LEVEL_WARNING) && message.find("Theme parser") != std::string::npos;
}

void failTestsOnCriticals()
{
    g_log_set_writer_func(watch, nullptr, nullptr);
}

} // namespace vimek::test
