#pragma once

#include "platform/Date.h"

#include <string>
#include <vector>

namespace vimek {

// One calendar day in the user's time zone.
struct LocalDay {
    // "YYYY-MM-DD": the key the privacy report files the day's counts under.
    std::string key;
    // 1 (Monday) to 7 (Sunday).
    int weekday = 1;
};

// Calendar days of one time zone. Both the counting and the totals go by the user's own
// days: keying counts by the UTC date would file a late evening's trackers under
// tomorrow west of UTC, and east of UTC today's bar would read yesterday's counts.
class LocalDays {
public:
    // `zone` is a time-zone identifier ("Europe/Berlin", "+02:00"); empty: the system's.
    explicit LocalDays(std::string zone = {});

    LocalDay dayOf(Date instant) const;
    // The day `days` calendar days before the day of `instant` (negative: after it).
    LocalDay daysBefore(Date instant, int days) const;

private:
    std::string m_zone;
};

} // namespace vimek
