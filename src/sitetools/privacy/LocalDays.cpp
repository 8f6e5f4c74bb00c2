/*
 * Turns an instant into a calendar day of one time zone through GLib, as a text key and a weekday.
 * Both public methods come down to daysBefore, which finds the local date, moves it by whole days
 * and formats the result.
 */
#include "sitetools/privacy/LocalDays.h"

#include <glib.h>

#include <memory>

namespace vimek {

namespace {

struct ZoneFree {
    void operator()(GTimeZone* zone) const { g_time_zone_unref(zone); }
};
struct DateTimeFree {
    void operator()(GDateTime* date) const { g_date_time_unref(date); }
};
using ZoneRef = std::unique_ptr<GTimeZone, ZoneFree>;
using DateTimeRef = std::unique_ptr<GDateTime, DateTimeFree>;

ZoneRef zoneNamed(const std::string& name)
{
    // An identifier GLib does not know falls back to the system's zone, like an empty one.
    if (!name.empty()) {
        if (GTimeZone* zone = g_time_zone_new_identifier(name.c_str()))
            return ZoneRef(zone);
    }
    return ZoneRef(g_time_zone_new_local());
}

LocalDay dayFrom(GDateTime* date)
{
    LocalDay day;
    // The fields are padded with zeros, so keys compare as text in date order; PrivacyReport::save
    // relies on that.
    char* key = g_date_time_format(date, "%Y-%m-%d");
    day.key = key ? key : "";
    g_free(key);
    day.weekday = g_date_time_get_day_of_week(date);
    return day;
}

} // namespace

LocalDays::LocalDays(std::string zone)
    : m_zone(std::move(zone))
{
}

LocalDay LocalDays::dayOf(Date instant) const
{
    return daysBefore(instant, 0);
}

LocalDay LocalDays::daysBefore(Date instant, int days) const
{
    auto zone = zoneNamed(m_zone);
    DateTimeRef utc(g_date_time_new_from_unix_utc(static_cast<gint64>(instant.unix())));
    DateTimeRef local(g_date_time_to_timezone(utc.get(), zone.get()));
    // Calendar arithmetic on the date alone: midday stays inside the day across a change
    // of daylight saving time.
    DateTimeRef noon(g_date_time_new(zone.get(), g_date_time_get_year(local.get()), g_date_time_get_month(local.get()),
        g_date_time_get_day_of_month(local.get()), 12, 0, 0));
    DateTimeRef moved(g_date_time_add_days(noon.get(), -days));
    // GLib gives null for a date outside the years it supports; the unmoved day is returned then.
    return dayFrom(moved ? moved.get() : local.get());
}

} // namespace vimek
