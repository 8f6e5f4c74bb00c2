#pragma once

// The one JSON codec of every stored record. Dates are numbers of seconds since 2001-01-01,
// UUIDs are upper-case text (read in any case), optional fields are left out when they have
// no value and read a missing key or null as no value. Reading is all or nothing: any field
// of the wrong type makes the whole value unreadable.
//
// Record types provide
//     void toJson(nlohmann::json&, const T&);
//     void fromJson(const nlohmann::json&, T&);   // throws DecodeError
// and callers use encode()/decode() below, which never throw.

#include "platform/Date.h"
#include "platform/Error.h"
#include "platform/Uuid.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vimek::json {

using Json = nlohmann::json;

// Thrown only inside decoding; decode() turns it into an Error.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(std::string_view key, std::string_view what);

// The deepest nesting of arrays and objects any file or reply of ours holds, with room to
// spare. The parser itself reads any depth, but copying, writing and destroying a document
// recurse once per level, so a value nested a hundred thousand levels (a few hundred
// kilobytes of brackets) would overflow the stack long after it was read.
inline constexpr int kMaxDepth = 512;

// How deeply the arrays and objects in `text` nest, read without recursion; counting stops
// past `limit`. Brackets inside strings do not count.
int nestingDepth(std::string_view text, int limit = kMaxDepth);

// The member `key` of `object`; null when `object` is no object or has no such member, so
// that a reply of any shape can be walked without a check at every step.
const Json& member(const Json& object, const char* key);

// Reads one value of a field. Overloads for the value types records use; records read
// their nested records through the record's own fromJson.
void readValue(const Json& j, std::string_view key, std::string& out);
void readValue(const Json& j, std::string_view key, bool& out);
void readValue(const Json& j, std::string_view key, double& out);
void readValue(const Json& j, std::string_view key, int& out);
void readValue(const Json& j, std::string_view key, std::int64_t& out);
void readValue(const Json& j, std::string_view key, Uuid& out);
void readValue(const Json& j, std::string_view key, Date& out);
void readValue(const Json& j, std::string_view key, Json& out);

template <typename T>
    requires requires(const Json& j, T& t) { fromJson(j, t); }
void readValue(const Json& j, std::string_view key, T& out)
{
    if (!j.is_object())
        fail(key, "is not an object");
    fromJson(j, out);
}

template <typename T>
void readValue(const Json& j, std::string_view key, std::vector<T>& out)
{
    if (!j.is_array())
        fail(key, "is not a list");
    out.clear();
    out.reserve(j.size());
    for (const auto& element : j) {
        T value{};
        readValue(element, key, value);
        out.push_back(std::move(value));
    }
}

inline Json writeValue(const std::string& v) { return v; }
inline Json writeValue(bool v) { return v; }
inline Json writeValue(double v) { return v; }
inline Json writeValue(int v) { return v; }
inline Json writeValue(std::int64_t v) { return v; }
inline Json writeValue(const Uuid& v) { return v.string(); }
inline Json writeValue(const Date& v) { return v.seconds; }
inline Json writeValue(const Json& v) { return v; }

template <typename T>
    requires requires(Json& j, const T& t) { toJson(j, t); }
Json writeValue(const T& v)
{
    Json j = Json::object();
    toJson(j, v);
    return j;
}

template <typename T>
Json writeValue(const std::vector<T>& values)
{
    Json j = Json::array();
    for (const auto& v : values)
        j.push_back(writeValue(v));
    return j;
}

// A required field: missing, null or the wrong type is a DecodeError.
template <typename T>
void require(const Json& object, const char* key, T& out)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        fail(key, "is missing");
    readValue(*it, key, out);
}

// An optional field: missing or null gives no value; the wrong type is a DecodeError.
template <typename T>
void optional(const Json& object, const char* key, std::optional<T>& out)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        out.reset();
        return;
    }
    T value{};
    readValue(*it, key, value);
    out = std::move(value);
}

template <typename T>
void put(Json& object, const char* key, const T& value)
{
    object[key] = writeValue(value);
}

template <typename T>
void put(Json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = writeValue(*value);
}

// Decodes a whole value from a parsed document.
template <typename T>
Result<T> decodeValue(const Json& j)
{
    try {
        T value{};
        readValue(j, "value", value);
        return value;
    } catch (const DecodeError& e) {
        return vimek::fail(e.what());
    } catch (const Json::exception& e) {
        return vimek::fail(e.what());
    }
}

// Parses text and decodes it. Text nested deeper than kMaxDepth is refused like any
// other that is not valid JSON: a store sets it aside as damaged rather than crashing when
// it is copied or written back.
template <typename T>
Result<T> decode(std::string_view text)
{
    if (nestingDepth(text) > kMaxDepth)
        return vimek::fail("nested too deeply");
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded())
        return vimek::fail("not valid JSON");
    return decodeValue<T>(j);
}

template <typename T>
Json encodeValue(const T& value)
{
    return writeValue(value);
}

// Compact text, as the standard encoder writes it. Invalid UTF-8 is replaced rather
// than failing the whole write.
template <typename T>
std::string encode(const T& value)
{
    return encodeValue(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace vimek::json
