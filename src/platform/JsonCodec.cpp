/*
 * Text is screened for nesting depth by a flat scan before the parser builds anything, or filtered
 * by a parser callback where one bad member should not cost the whole object. The readValue
 * overloads then turn a parsed value into a typed one: each checks the JSON type first and assigns
 * last, so a failed read throws through fail() and leaves the target as it was. Syntax and depth
 * problems come back as a discarded value instead of an exception.
 */
#include "platform/JsonCodec.h"

#include "platform/JsonParse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimek::json {

void fail(std::string_view key, std::string_view what)
{
    throw DecodeError("\"" + std::string(key) + "\" " + std::string(what));
}

int nestingDepth(std::string_view text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character too, so the quote in \" does not end the string and
            // expose later brackets to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                // The result is then limit + 1, enough for callers that only compare against the
                // limit.
                if (deepest > limit)
                    return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

Json parse(std::string_view text, bool comments)
{
    if (nestingDepth(text) > kMaxDepth)
        return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, /*allow_exceptions=*/false, comments);
}

Json parseObjectMembers(std::string_view text, std::vector<std::string>& dropped)
{
    dropped.clear();
    std::string member;
    // The parser builds no value past the limit: a discarded object or list is skipped
    // whole, without its insides, so nothing deeper is ever made.
    Json::parser_callback_t keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
        // Keys of the outermost object arrive at depth 1, so `member` keeps naming the top-level
        // member while its nested values are parsed.
        if (event == Json::parse_event_t::key && depth == 1 && parsed.is_string())
            member = parsed.get<std::string>();
        if (depth > kMaxDepth && (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
            if (std::find(dropped.begin(), dropped.end(), member) == dropped.end())
                dropped.push_back(member);
            return false;
        }
        return true;
    };
    Json j = Json::parse(text, keep, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        dropped.clear();
        return Json(Json::value_t::discarded);
    }
    // The callback removed only the too-deep inner part. Erasing the whole member keeps a silently
    // shortened value from passing as complete.
    for (const auto& key : dropped)
        j.erase(key);
    return j;
}

const Json& member(const Json& object, const char* key)
{
    // Static, so the returned reference stays valid after the call.
    static const Json none;
    if (!object.is_object())
        return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

void readValue(const Json& j, std::string_view key, std::string& out)
{
    if (!j.is_string())
        fail(key, "is not text");
    out = j.get<std::string>();
}

void readValue(const Json& j, std::string_view key, bool& out)
{
    if (!j.is_boolean())
        fail(key, "is not true or false");
    out = j.get<bool>();
}

void readValue(const Json& j, std::string_view key, double& out)
{
    if (!j.is_number())
        fail(key, "is not a number");
    out = j.get<double>();
}

void readValue(const Json& j, std::string_view key, std::int64_t& out)
{
    if (!j.is_number())
        fail(key, "is not a number");
    // Integers skip the double path below, which would round large ones.
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return;
    }
    double d = j.get<double>();
    // Accepts 3.0 and 1e3, refuses 3.5. The bound lies below 2^53, where doubles still hold every
    // whole number exactly, and keeps the cast in range.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15)
        fail(key, "is not a whole number");
    out = static_cast<std::int64_t>(d);
}

void readValue(const Json& j, std::string_view key, int& out)
{
    // Read wide first, so 3000000000 is refused rather than wrapped.
    std::int64_t wide = 0;
    readValue(j, key, wide);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        fail(key, "is out of range");
    out = static_cast<int>(wide);
}

void readValue(const Json& j, std::string_view key, Uuid& out)
{
    if (!j.is_string())
        fail(key, "is not a UUID");
    auto parsed = Uuid::parse(j.get_ref<const std::string&>());
    if (!parsed)
        fail(key, "is not a UUID");
    out = *parsed;
}

void readValue(const Json& j, std::string_view key, Date& out)
{
    if (!j.is_number())
        fail(key, "is not a date");
    out = Date{j.get<double>()};
}

void readValue(const Json& j, std::string_view, Json& out)
{
    out = j;
}

} // namespace vimek::json
