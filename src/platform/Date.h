#pragma once

#include <compare>

namespace vimek {

// A point in time as seconds (with fraction) since 2001-01-01 00:00:00 UTC, the reference
// date of every date the browser stores. A few settings count from 1970 instead; convert
// with fromUnix()/unix() where those keys are read and written.
struct Date {
    // Seconds between 1970-01-01 and 2001-01-01.
    static constexpr double unixOffset = 978307200.0;

    double seconds = 0;

    static constexpr Date fromUnix(double unixSeconds) { return Date{unixSeconds - unixOffset}; }
    constexpr double unix() const { return seconds + unixOffset; }
    constexpr Date plus(double delta) const { return Date{seconds + delta}; }
    constexpr double since(Date earlier) const { return seconds - earlier.seconds; }

    friend constexpr auto operator<=>(const Date&, const Date&) = default;
};

// The wall clock, read from the system.
Date systemNow();

} // namespace vimek
