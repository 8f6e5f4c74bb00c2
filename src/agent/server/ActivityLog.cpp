/*
 * Keeps a bounded list of time-stamped lines, newest first, and signals each addition.
 */
#include "agent/server/ActivityLog.h"

#include <glib.h>

#include <cmath>

namespace vimek {

namespace {

// The time of day in the user's locale (hours, minutes and seconds; no date).
std::string timeOfDay(Date date)
{
    // Rounds down rather than towards zero, so -1.5 becomes -2 and times before 1970 stay in the
    // right second.
    auto unixSeconds = static_cast<gint64>(std::floor(date.unix()));
    GDateTime* utc = g_date_time_new_from_unix_utc(unixSeconds);
    if (!utc)
        return "--:--:--";
    GDateTime* local = g_date_time_to_local(utc);
    g_date_time_unref(utc);
    if (!local)
        return "--:--:--";
    gchar* text = g_date_time_format(local, "%X");
    g_date_time_unref(local);
    std::string result = text ? text : "--:--:--";
    g_free(text);
    return result;
}

} // namespace

ActivityLog::ActivityLog(TimeSource& time)
    : m_time(time)
{
}

void ActivityLog::add(const std::string& text)
{
    m_lines.push_front(timeOfDay(m_time.now()) + "  " + text);
    // Trimmed before the signal, so listeners never see more than `capacity` lines: the 201st
    // pushes out the oldest.
    while (m_lines.size() > capacity)
        m_lines.pop_back();
    m_changed.emit();
}

} // namespace vimek
