/*
 * Puts the distance between two dates into words, using the largest unit that fits. The limits are
 * checked from seconds up to years, so each branch relies on the smaller spans having already
 * returned. Counts are cut off, not rounded: 90 seconds is one minute.
 */
#include "ui/RelativeDate.h"

#include "platform/Counted.h"

#include <algorithm>
#include <cmath>

namespace vimek {

std::string relativeDateText(Date date, Date now)
{
    double delta = now.since(date);
    bool future = delta < 0;
    double span = std::fabs(delta);
    // Handles units whose single step has a phrase of its own, such as "yesterday".
    auto phrase = [&](long n, const char* unit, const char* last, const char* next) -> std::string {
        if (n == 1)
            return future ? next : last;
        return future ? "in " + counted(n, unit) : counted(n, unit) + " ago";
    };
    // Less than a second ahead still counts as one second, while less than a second ago reads
    // "now".
    if (span < 60)
        return future ? "in " + counted(std::max(1L, long(span)), "second") : (span < 1 ? "now" : counted(long(span), "second") + " ago");
    if (span < 3600)
        return future ? "in " + counted(long(span / 60), "minute") : counted(long(span / 60), "minute") + " ago";
    if (span < 86400)
        return future ? "in " + counted(long(span / 3600), "hour") : counted(long(span / 3600), "hour") + " ago";
    if (span < 7 * 86400)
        return phrase(long(span / 86400), "day", "yesterday", "tomorrow");
    // Ten days are "last week", as 10 / 7 is cut to 1.
    if (span < 30 * 86400)
        return phrase(long(span / (7 * 86400)), "week", "last week", "next week");
    if (span < 365 * 86400)
        return phrase(long(span / (30 * 86400)), "month", "last month", "next month");
    return phrase(long(span / (365 * 86400)), "year", "last year", "next year");
}

} // namespace vimek
