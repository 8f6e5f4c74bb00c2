#pragma once

#include <cstdint>
#include <string>

namespace vimek {

// The height of a day's bar in the report: 70 points at the week's peak (at least 1),
// never under 4 points.
double privacyBarHeight(std::int64_t count, std::int64_t peak);
// "1 tracker stopped…" or "N trackers stopped in the last 7 days".
std::string privacyCaption(std::int64_t total);
// A count with the locale's grouping ("1,234" in English).
std::string groupedCount(std::int64_t count);
// "M" … "S", and "Monday" … "Sunday", for ISO weekdays 1 to 7.
std::string narrowWeekday(int weekday);
std::string fullWeekday(int weekday);

} // namespace vimek
