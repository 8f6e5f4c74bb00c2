/*
 * Formats the privacy report's numbers and weekdays as text and bar heights, with no state of its
 * own.
 */
#include "sitetools/privacy/PrivacyReportTexts.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <clocale>

namespace vimek {

double privacyBarHeight(std::int64_t count, std::int64_t peak)
{
    // Keeps a week without trackers from dividing by zero. With a peak of 100, a count of 50 gives
    // 35 points, and a count of 1 gives 0.7, raised to 4.
    peak = std::max<std::int64_t>(peak, 1);
    return std::max(4.0, 70.0 * static_cast<double>(count) / static_cast<double>(peak));
}

std::string privacyCaption(std::int64_t total)
{
    // The number is not part of the text; 0 takes the plural.
    return total == 1 ? "tracker stopped in the last 7 days" : "trackers stopped in the last 7 days";
}

std::string groupedCount(std::int64_t count)
{
    std::string digits = std::to_string(count < 0 ? -count : count);
    const std::lconv* conv = std::localeconv();
    // The plain C locale has an empty separator, so a comma is used there.
    std::string separator = conv && conv->thousands_sep && *conv->thousands_sep ? conv->thousands_sep : ",";
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // For "1234567" the digits left are 6 at index 1 and 3 at index 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return count < 0 ? "-" + out : out;
}

std::string fullWeekday(int weekday)
{
    static const std::array<const char*, 7> names = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    return weekday >= 1 && weekday <= 7 ? names[weekday - 1] : "";
}

std::string narrowWeekday(int weekday)
{
    std::string full = fullWeekday(weekday);
    return full.empty() ? full : full.substr(0, 1);
}

} // namespace vimek
