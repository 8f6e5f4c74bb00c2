/*
 * Compares the direct JSON writer with the general encoder. Single values go through
 * writeJsonText() and must equal the encoder's text; a nested object is then built call by call
 * and checked against a literal and against its own reading.
 */
#include "platform/JsonCodec.h"
#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vimek;
using vimek::json::Json;

namespace {

// What the general encoder writes for the same value.
std::string encoded(const Json& value)
{
    // Compact, with non-ASCII text left as it is. Broken UTF-8 is replaced, where the default
    // would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

// Files written straight to text must come out byte for byte as the general encoder wrote
// them, so that nothing that read them before reads them differently.
TEST(JsonWriter, WritesEveryValueAsTheEncoderDoes)
{
    // The explicit length 10 keeps the text after the NUL, which would otherwise end the string.
    const std::string texts[] = {
        "", "plain", "quote \" and backslash \\ and slash /", "\b\f\n\r\t", std::string("nul \0 here", 10),
        "\x01\x1f\x7f", "Ünïcödé – “quotes” 日本語 😀",
        "bad \xC3\x28 byte", "cut short \xE2\x82", "\xFF\xFE", "lone \xED\xA0\x80 surrogate",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(writeJsonText(text), encoded(text));
    }
    // Covers both zeros, sizes around which the notation may change, and the extremes of double.
    // JSON has no NaN or infinity, and the encoder writes null for them.
    const double numbers[] = {
        0.0, -0.0, 1.0, -3.25, 0.5, 1e-4, 9.99e-5, 1.5e-5, 123.456, 750000000.0, 7.5e8 + 0.125,
        999999999999999.0, 1e15, 1e20, 1e300, 5e-324, 0.1 + 0.2, std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::min(), NAN, INFINITY, -INFINITY,
    };
    for (double number : numbers) {
        SCOPED_TRACE(number);
        EXPECT_EQ(writeJsonText(number), encoded(number));
    }
    for (std::int64_t number : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{42}, std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max()})
        EXPECT_EQ(writeJsonText(number), encoded(number));
    EXPECT_EQ(writeJsonText(true), "true");
    EXPECT_EQ(writeJsonText(false), "false");
}

TEST(JsonWriter, PutsCommasAndLeavesOutOptionalMembersWithoutValue)
{
    std::string out;
    JsonWriter w(out);
    w.beginObject();
    w.member("a", std::vector<std::int64_t>{1, 2});
    // No value, so neither the key nor a comma may appear; the false in "d" is a value and stays.
    w.member("b", std::optional<std::string>{});
    w.member("c", std::vector<std::vector<std::int64_t>>{{}, {3}});
    w.member("d", std::optional<bool>{false});
    // key() only opens the member; the object written next is its value.
    w.key("e");
    w.beginObject();
    w.endObject();
    w.member("f", Uuid::parse("0c7e6a52-1d5a-4b8e-9d3a-2f1e0b9c8d7a").value());
    w.member("g", Date{12.0});
    w.endObject();
    EXPECT_EQ(out, R"({"a":[1,2],"c":[[],[3]],"d":false,"e":{},"f":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","g":12.0})");
    // The keys are in alphabetical order, so this also holds for a Json type that sorts them.
    EXPECT_EQ(Json::parse(out).dump(), out) << "not what the encoder makes of its own reading";
}
