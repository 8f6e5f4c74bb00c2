/*
 * Every typed reader looks its value up through find() in a private copy of the arguments, checks
 * the JSON type, and returns the default instead of failing. The number readers clamp both the
 * value and the default, so `low` must not exceed `high`.
 */
#include "agent/server/ToolArguments.h"

#include <algorithm>
#include <cmath>

namespace vimek {

// Anything but an object, such as null or an array, becomes an empty object, so every lookup then
// finds nothing.
ToolArguments::ToolArguments(const json::Json& arguments)
    : m_arguments(arguments.is_object() ? arguments : json::Json::object())
{
}

// The pointer leads into m_arguments and is good only while this object lives.
const json::Json* ToolArguments::find(const std::string& key) const
{
    auto it = m_arguments.find(key);
    return it == m_arguments.end() ? nullptr : &*it;
}

std::string ToolArguments::text(const std::string& key, const std::string& fallback) const
{
    const json::Json* value = find(key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

bool ToolArguments::boolean(const std::string& key) const
{
    // Only a JSON true counts; the string "true" and the number 1 both give false.
    const json::Json* value = find(key);
    return value && value->is_boolean() && value->get<bool>();
}

std::int64_t ToolArguments::wholeNumber(const std::string& key, std::int64_t fallback, std::int64_t low,
    std::int64_t high) const
{
    const json::Json* value = find(key);
    // The default is held to the range too: a fallback of 50 with the range 1 to 10 gives 10.
    if (!value || !value->is_number())
        return std::clamp(fallback, low, high);
    if (value->is_number_integer()) {
        if (value->is_number_unsigned()) {
            // Compared while still unsigned, because 2^63 or more would turn negative in the cast
            // and clamp to `low` instead of `high`.
            auto big = value->get<std::uint64_t>();
            return big > static_cast<std::uint64_t>(high) ? high : std::clamp(static_cast<std::int64_t>(big), low, high);
        }
        return std::clamp(value->get<std::int64_t>(), low, high);
    }
    double number = value->get<double>();
    if (!std::isfinite(number) || number != std::floor(number))
        return std::clamp(fallback, low, high);
    // Compare as doubles first: converting a double outside the integer range is undefined.
    if (number <= static_cast<double>(low))
        return low;
    // With `high` at the 64-bit maximum the cast rounds up to 2^63, so whatever passes this test
    // still fits the conversion below.
    if (number >= static_cast<double>(high))
        return high;
    return static_cast<std::int64_t>(number);
}

double ToolArguments::realNumber(const std::string& key, double fallback, double low, double high) const
{
    const json::Json* value = find(key);
    if (!value || !value->is_number())
        return std::clamp(fallback, low, high);
    double number = value->get<double>();
    // NaN has no order, so clamp can't place it; an infinity can be clamped and ends at a bound.
    if (std::isnan(number))
        return std::clamp(fallback, low, high);
    return std::clamp(number, low, high);
}

std::optional<Uuid> ToolArguments::tabID() const
{
    const json::Json* value = find("tab_id");
    if (!value || !value->is_string())
        return std::nullopt;
    return Uuid::parse(value->get<std::string>());
}

} // namespace vimek
