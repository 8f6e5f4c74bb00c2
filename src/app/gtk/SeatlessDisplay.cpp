#include "app/gtk/SeatlessDisplay.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <cstring>
#include <string_view>

namespace vimek::gtk {

namespace {

std::string_view field(const GLogField* fields, gsize count, const char* key)
{
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, key) == 0 && fields[i].value && fields[i].length < 0)
            return static_cast<const char*>(fields[i].value);
    }
    return {};
}

bool displayHasNoSeat()
{
    GdkDisplay* display = gdk_display_get_default();
    return display && !gdk_display_get_default_seat(display);
}

GLogWriterOutput write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    // The toolkit's own check of a null seat, as the engine calls it; only when the display
    // indeed has no seat, so that a fault of ours with a seat still shows.
    if ((level & G_LOG_LEVEL_CRITICAL) && field(fields, count, "GLIB_DOMAIN") == "Gdk"
        && field(fields, count, "MESSAGE").starts_with("gdk_seat_get_keyboard: assertion") && displayHasNoSeat()) {
        static bool told = false;
        if (told)
            return G_LOG_WRITER_HANDLED;
        told = true;
        const GLogField note[] = {
            {"GLIB_DOMAIN", "vimek", -1},
            {"MESSAGE", "This display has no keyboard or pointer (its compositor offers no seat).", -1},
        };
        return g_log_writer_default(G_LOG_LEVEL_MESSAGE, note, G_N_ELEMENTS(note), nullptr);
    }
    return g_log_writer_default(level, fields, count, nullptr);
}

} // namespace

void quietSeatlessKeyboardQueries()
{
    g_log_set_writer_func(write, nullptr, nullptr);
}

} // namespace vimek::gtk
