/*
 * Checks Uuid text and the JSON codec, using a small record that has both required and optional
 * members. encode() writes a record through its toJson(), and decode() reads it back through
 * fromJson() and gives a value only if the whole text fits. Most codec tests make that round trip
 * and compare the two records; one feeds in hand-written texts instead.
 */
#include "platform/JsonCodec.h"

#include <gtest/gtest.h>

using namespace vimek;
using vimek::json::Json;

namespace {

struct Sample {
    Uuid id;
    std::string name;
    Date when;
    std::optional<bool> flag;
    std::optional<std::vector<std::string>> tags;
};

// put() leaves out an optional without a value, so a Sample with neither flag nor tags becomes an
// object of three members.
void toJson(Json& j, const Sample& s)
{
    json::put(j, "id", s.id);
    json::put(j, "name", s.name);
    json::put(j, "when", s.when);
    json::put(j, "flag", s.flag);
    json::put(j, "tags", s.tags);
}

// require() fails on a member that is missing, null or of the wrong type. optional() accepts
// missing and null, but a wrong type still fails the record.
void fromJson(const Json& j, Sample& s)
{
    json::require(j, "id", s.id);
    json::require(j, "name", s.name);
    json::require(j, "when", s.when);
    json::optional(j, "flag", s.flag);
    json::optional(j, "tags", s.tags);
}

} // namespace

TEST(Uuid, ParsesEitherCaseAndWritesUpperCase)
{
    auto id = Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->string(), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(Uuid::parse(id->string()), id);
}

TEST(Uuid, RejectsMalformedText)
{
    // In turn: nothing, one digit short, a hyphen missing with a digit added to keep 36
    // characters, a letter that is not hexadecimal, and braces.
    for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd9cb-469f-a165-70867728950e0",
             "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950}"})
        EXPECT_FALSE(Uuid::parse(text)) << text;
}

TEST(Uuid, RandomIdsDiffer)
{
    auto a = Uuid::random();
    auto b = Uuid::random();
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.isNull());
    // Index 14 is the first digit of the third group (8 + 1 + 4 + 1), which holds the version; 4
    // means random. The fourth group starts at 19.
    EXPECT_EQ(a.string()[14], '4');
    // The variant: the first digit of the fourth group is 8, 9, A or B, in every id.
    for (int i = 0; i < 64; ++i)
        EXPECT_NE(std::string("89AB").find(Uuid::random().string()[19]), std::string::npos);
}

TEST(JsonCodec, RoundTripOmitsAbsentOptionals)
{
    Sample s{Uuid::random(), "x", Date{12.25}, std::nullopt, std::nullopt};
    auto text = json::encode(s);
    auto parsed = Json::parse(text);
    // Only id, name and when: absent optionals are left out, not written as null.
    EXPECT_EQ(parsed.size(), 3u);
    auto back = json::decode<Sample>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, s.id);
    EXPECT_EQ(back->when.seconds, 12.25);
    EXPECT_FALSE(back->flag);
}

TEST(JsonCodec, FalseOptionalSurvives)
{
    // false and an empty list are values and must not come back as absent.
    Sample s{Uuid::random(), "x", Date{0}, false, std::vector<std::string>{}};
    auto back = json::decode<Sample>(json::encode(s));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->flag);
    EXPECT_FALSE(*back->flag);
    ASSERT_TRUE(back->tags);
    EXPECT_TRUE(back->tags->empty());
}

TEST(JsonCodec, FractionalDatesRoundTripExactly)
{
    // The literal has more digits than a double can hold, so the comparison is with the stored
    // value. The text must carry enough digits to give back that same double.
    Sample s{Uuid::random(), "x", Date{789012345.123456789}, {}, {}};
    auto back = json::decode<Sample>(json::encode(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->when.seconds, s.when.seconds);
}

TEST(JsonCodec, ReadingIsAllOrNothing)
{
    // The first two texts are readable: null counts as absent for an optional, and unknown members
    // are ignored. Each of the others has one fault that must spoil the whole record, such as a
    // key in the wrong case, a number in quotes or a single bad tag.
    const char* id = "\"0F8FAD5B-D9CB-469F-A165-70867728950E\"";
    struct Case {
        std::string text;
        bool readable;
    } cases[] = {
        {std::string("{\"id\":") + id + ",\"name\":\"a\",\"when\":1}", true},
        {std::string("{\"id\":") + id + ",\"name\":\"a\",\"when\":1,\"flag\":null,\"extra\":3}", true},
        {std::string("{\"id\":") + id + ",\"name\":\"a\"}", false},
        {std::string("{\"id\":") + id + ",\"name\":null,\"when\":1}", false},
        {std::string("{\"id\":") + id + ",\"Name\":\"a\",\"when\":1}", false},
        {std::string("{\"id\":") + id + ",\"name\":\"a\",\"when\":\"1\"}", false},
        {std::string("{\"id\":") + id + ",\"name\":\"a\",\"when\":1,\"flag\":1}", false},
        {std::string("{\"id\":\"nope\",\"name\":\"a\",\"when\":1}"), false},
        {std::string("{\"id\":") + id + ",\"name\":\"a\",\"when\":1,\"tags\":[\"a\",2]}", false},
        {"[1,2]", false},
        {"{not json", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(json::decode<Sample>(c.text).has_value(), c.readable) << c.text;
}

TEST(JsonCodec, ListsOfRecordsDecodeWhole)
{
    std::vector<Sample> list{{Uuid::random(), "a", Date{1}, {}, {}}, {Uuid::random(), "b", Date{2}, true, {}}};
    auto back = json::decode<std::vector<Sample>>(json::encode(list));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].name, "b");
}
