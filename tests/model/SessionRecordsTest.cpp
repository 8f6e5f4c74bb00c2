/*
 * Checks the text form of saved sessions, colours and the sync payload in memory, with no window
 * and no files. The session tests either encode a Session built in code and read it back, or
 * decode JSON text put together by sessionWith() and minimalTab(). The colour tests compare
 * parsing, printing and tinting with numbers worked out by hand. Tables of cases are used where
 * one rule has many edges, and a failing case is named in the message.
 */
#include "model/FolderSyncPayload.h"
#include "model/RGB.h"
#include "model/Session.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vimek;

namespace {

const char* kSpace = "11111111-2222-3333-4444-555555555555";
// Lower case here, while Uuid::string() gives upper case, so text read from this id does not
// compare equal to it.
const char* kTab = "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee";

// The tab text may be several records joined by commas. An empty space argument stands for one
// good space with the id kSpace. The active space is kSpace whatever is passed, and "closed" comes
// last in exactly this spelling, which a test below cuts out by text.
std::string sessionWith(const std::string& tab, const std::string& space = "")
{
    std::string s = space.empty() ? std::string(R"({"id":")") + kSpace + R"(","name":"P","color":"#CFE8D4","icon":"house"})" : space;
    return R"({"spaces":[)" + s + R"(],"tabs":[)" + tab + R"(],"activeSpace":")" + kSpace + R"(","closed":[]})";
}

// Holds the six required members and nothing else. The extra text goes in just before the closing
// brace, so it must begin with a comma.
std::string minimalTab(const std::string& extra = "")
{
    return std::string(R"({"id":")") + kTab + R"(","space":")" + kSpace
        + R"(","url":"https://a.example/","title":"A","pinned":false,"lastActive":12.5)" + extra + "}";
}

} // namespace

TEST(SessionRecords, full_session_round_trips_with_exactly_the_listed_keys)
{
    Session session;
    Space space;
    space.name = "Work";
    space.color = "#F1D6DC";
    space.icon = "briefcase";
    space.folders = std::vector<TabFolder>{TabFolder{Uuid::random(), "News", true, "https://feed.example/rss"}};
    space.separateProfile = true;
    TabRecord tab;
    tab.space = space.id;
    tab.url = "https://a.example/";
    tab.title = "A";
    tab.pinned = true;
    tab.lastActive = Date{123.456};
    tab.folder = space.folders->front().id;
    tab.customTitle = "Mine";
    tab.homeURL = "https://a.example/";
    // Set to false, not left unset: a stored false must appear in the text, as the last check of
    // this test shows.
    tab.favorite = false;
    space.activeTab = tab.id;
    // The session takes copies, so space and tab must be complete by now. The active tab could be
    // set only after the tab, and its id, existed.
    session.spaces = {space};
    session.tabs = {tab};
    session.activeSpace = space.id;
    session.closed = {tab};
    session.archive = std::vector<TabRecord>{tab};

    auto text = json::encode(session);
    auto back = json::decode<Session>(text);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->spaces, session.spaces);
    EXPECT_EQ(back->tabs, session.tabs);
    EXPECT_EQ(back->activeSpace, session.activeSpace);
    EXPECT_EQ(back->closed, session.closed);
    EXPECT_EQ(back->archive, session.archive);

    auto j = json::Json::parse(text);
    // Sorted, so the comparisons below depend on which members are written and not on their order.
    // An added member fails them just as a missing one does.
    auto keys = [](const json::Json& o) {
        std::vector<std::string> k;
        for (auto& [key, _] : o.items())
            k.push_back(key);
        std::sort(k.begin(), k.end());
        return k;
    };
    EXPECT_EQ(keys(j), (std::vector<std::string>{"activeSpace", "archive", "closed", "spaces", "tabs"}));
    EXPECT_EQ(keys(j["tabs"][0]), (std::vector<std::string>{"customTitle", "favorite", "folder", "homeURL", "id",
                                      "lastActive", "pinned", "space", "title", "url"}));
    EXPECT_EQ(keys(j["spaces"][0]),
        (std::vector<std::string>{"activeTab", "color", "folders", "icon", "id", "name", "separateProfile"}));
    EXPECT_EQ(keys(j["spaces"][0]["folders"][0]), (std::vector<std::string>{"collapsed", "feed", "id", "name"}));
    EXPECT_EQ(j["tabs"][0]["favorite"], false);
}

// A file as earlier versions wrote it (members by name, dates with a fraction or ".0", UUIDs
// upper case, text escaped as the encoder escapes it) reads and is written back byte for
// byte, so a save changes nothing but what the user changed.
TEST(SessionRecords, a_file_written_before_is_written_back_byte_for_byte)
{
    const std::string before =
        R"({"activeSpace":"11111111-2222-3333-4444-555555555555","archive":[],"closed":[{"id":"AAAAAAAA-BBBB-CCCC-DDDD-)"
        R"(000000000001","lastActive":750000000.0,"pinned":false,"space":"11111111-2222-3333-4444-555555555555",)"
        R"("title":"Closed \"one\"\n","url":"https://closed.example/"}],"spaces":[{"activeTab":"AAAAAAAA-BBBB-CCCC-)"
        R"(DDDD-EEEEEEEEEEEE","color":"#CFE8D4","folders":[{"collapsed":true,"feed":"https://feed.example/rss","id":)"
        R"("22222222-2222-3333-4444-555555555555","name":"Nouvelles – été"}],"icon":"house","id":"11111111-2222-3333-)"
        R"(4444-555555555555","name":"Personal","separateProfile":false}],"tabs":[{"customTitle":"Mine","favorite":true,)"
        R"("folder":"22222222-2222-3333-4444-555555555555","homeURL":"https://a.example/","id":"AAAAAAAA-BBBB-CCCC-)"
        R"(DDDD-EEEEEEEEEEEE","lastActive":781234567.125,"pinned":true,"space":"11111111-2222-3333-4444-555555555555",)"
        R"("title":"Tab\u0001\t😀","url":"https://a.example/?q=1&r=\\"}]})";
    auto session = json::decode<Session>(before);
    ASSERT_TRUE(session) << session.error().message;
    // Both ways of writing must give the same text.
    EXPECT_EQ(writeJsonText(*session), before);
    EXPECT_EQ(json::encode(*session), before);
}

TEST(SessionRecords, minimal_records_read_without_optional_values_and_write_them_out)
{
    auto back = json::decode<Session>(sessionWith(minimalTab(R"(,"unknown":1)")));
    ASSERT_TRUE(back) << back.error().message;
    const auto& tab = back->tabs.front();
    EXPECT_FALSE(tab.folder || tab.customTitle || tab.homeURL || tab.favorite);
    EXPECT_EQ(tab.lastActive.seconds, 12.5);
    EXPECT_EQ(tab.id.string(), "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
    EXPECT_FALSE(back->archive);
    auto j = json::encodeValue(tab);
    // The six required members: id, space, url, title, pinned and lastActive. Unset optionals are
    // left out, not written as null, and the unknown member is not carried over.
    EXPECT_EQ(j.size(), 6u);
    EXPECT_FALSE(j.contains("unknown"));

    TabRecord withFalse = tab;
    // Unset and false are different values, and both equality and the hash must see that, or a
    // change from one to the other would go unnoticed.
    withFalse.favorite = false;
    EXPECT_NE(withFalse, tab);
    EXPECT_NE(std::hash<TabRecord>{}(withFalse), std::hash<TabRecord>{}(tab));
}

TEST(SessionRecords, empty_folder_list_is_kept_apart_from_no_folders)
{
    std::string space = std::string(R"({"id":")") + kSpace + R"(","name":"P","color":"#CFE8D4","icon":"house","folders":[]})";
    auto back = json::decode<Session>(sessionWith(minimalTab(), space));
    ASSERT_TRUE(back);
    // Two steps: the optional must hold a value, and that value must be an empty list.
    ASSERT_TRUE(back->spaces[0].folders);
    EXPECT_TRUE(back->spaces[0].folders->empty());
    EXPECT_EQ(json::encodeValue(back->spaces[0])["folders"], json::Json::array());
}

TEST(SessionRecords, a_record_with_a_bad_field_is_left_out_and_the_rest_is_read)
{
    struct Case {
        const char* name;
        std::string text;
    };
    std::string s = kSpace;
    // Each text spoils one member and keeps the rest good, so the reason for the failure is
    // certain. Names are matched by case, a number is no boolean, and text is no date. An optional
    // member of the wrong type also costs the whole record.
    const Case cases[] = {
        {"title differs in case", std::string(R"({"id":")") + kTab + R"(","space":")" + s
                + R"(","url":"u","Title":"A","pinned":false,"lastActive":1})"},
        {"bad uuid", R"({"id":"not-a-uuid","space":")" + s + R"(","url":"u","title":"A","pinned":false,"lastActive":1})"},
        {"date as text", std::string(R"({"id":")") + kTab + R"(","space":")" + s
                + R"(","url":"u","title":"A","pinned":false,"lastActive":"2024-01-01"})"},
        {"pinned as number", std::string(R"({"id":")") + kTab + R"(","space":")" + s
                + R"(","url":"u","title":"A","pinned":1,"lastActive":1})"},
        {"favorite wrong type", minimalTab(R"(,"favorite":"yes")")},
        {"null required", std::string(R"({"id":")") + kTab + R"(","space":")" + s
                + R"(","url":null,"title":"A","pinned":false,"lastActive":1})"},
    };
    // Each bad record goes alone: the good tab beside it, and the space, are read.
    for (const auto& c : cases) {
        // The bad record comes first, so the reader has to go on after a failure to reach the good
        // one.
        auto session = json::decode<Session>(sessionWith(c.text + "," + minimalTab()));
        ASSERT_TRUE(session) << c.name;
        ASSERT_EQ(session->tabs.size(), 1u) << c.name;
        EXPECT_EQ(session->tabs[0].url, "https://a.example/") << c.name;
        EXPECT_EQ(session->unreadable, 1u) << c.name;
        EXPECT_EQ(session->spaces.size(), 1u) << c.name;
    }
    // A bad space leaves a session with no space, which is not usable.
    auto spaceless = json::decode<Session>(sessionWith(minimalTab(), R"({"id":"x","name":"P"})"));
    // Decoding still succeeds here. A caller therefore has to ask isUsable() as well as check for
    // an error.
    ASSERT_TRUE(spaceless);
    EXPECT_FALSE(spaceless->isUsable());

    // A null optional is no value, not an error.
    EXPECT_TRUE(json::decode<Session>(sessionWith(minimalTab(R"(,"folder":null)"))));
    // "closed" must be there, even when empty.
    std::string noClosed = sessionWith(minimalTab());
    // The 12 is the length of the text ,"closed":[] including its comma, so valid JSON remains and
    // only the member is missing.
    noClosed.replace(noClosed.find(R"(,"closed":[])"), 12, "");
    EXPECT_FALSE(json::decode<Session>(noClosed));
}

TEST(RGBColour, parse_hex_cases)
{
    struct Case {
        const char* text;
        unsigned expected;
    };
    // An expected value is 0xRRGGBB, and the fallback has the same form. The limit is 32 bits:
    // FFFFFFFF fits and keeps its low 24 bits, while 1FFFFFFFF needs 33 and gives the fallback.
    const Case cases[] = {
        {"#CFE8D4", 0xCFE8D4},
        {" \t#cfe8d4 ", 0xCFE8D4},
        {"\u00A0#CFE8D4\u3000", 0xCFE8D4}, // Unicode space separators are trimmed too
        {"#cfe8d4\n", RGB::fallback},        // line breaks are not
        {"\r#cfe8d4", RGB::fallback},
        {"#cf e8d4", RGB::fallback},          // only the ends are trimmed
        {"##12#34#56", 0x123456},
        {"+ABCDEF", 0xABCDEF},
        {"FF123456", 0x123456}, // higher bits ignored
        {"0000000000ABCDEF", 0xABCDEF}, // leading zeros do not overflow
        {"", RGB::fallback},
        {"#12345G", RGB::fallback},
        {"#-12345", RGB::fallback},
        {"-0", 0x000000}, // a minus sign is accepted on zero only
        {"#-000000", 0x000000},
        {"-", RGB::fallback},
        {"+-1", RGB::fallback},
        {"1FFFFFFFF", RGB::fallback}, // does not fit 32 bits
        {"FFFFFFFF", 0xFFFFFF},
        {"#", RGB::fallback},
    };
    for (const auto& c : cases) {
        RGB rgb = RGB::parseHex(c.text);
        // Splits the number into channels from 0 to 1: 0xCFE8D4 gives 207/255, 232/255 and
        // 212/255.
        RGB want{((c.expected >> 16) & 0xFF) / 255.0, ((c.expected >> 8) & 0xFF) / 255.0, (c.expected & 0xFF) / 255.0};
        EXPECT_EQ(rgb, want) << c.text;
    }
}

TEST(RGBColour, hex_truncates_and_round_trips_every_grey_and_clamps_garbage)
{
    // 0.5 * 255 is 127.5, cut to 127, which is 7F; rounding would print 80.
    EXPECT_EQ((RGB{0.5, 1.0, 0.2}).hex(), "#7FFF33");
    // Since hex() truncates, a channel that came back slightly under its whole number would print
    // one too low. The loop looks for that with rising, falling and halved values.
    for (int v = 0; v < 256; v += 5) {
        // Room for the hash sign, six digits and the terminating zero. Mixed case goes in and
        // upper case comes out: v = 10 gives #0aF505 and must print #0AF505.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02X%02x", v, 255 - v, v / 2);
        std::string upper = text;
        for (auto& ch : upper)
            ch = std::toupper(ch);
        EXPECT_EQ(RGB::parseHex(text).hex(), upper);
    }
    // NaN and values below 0 become 00, values above 1 become FF, and the infinities follow the
    // same rule.
    EXPECT_EQ((RGB{std::nan(""), -3, 7}).hex(), "#0000FF");
    EXPECT_EQ((RGB{INFINITY, -INFINITY, 0}).hex(), "#FF0000");
}

TEST(RGBColour, surface_tint_light_and_dark)
{
    RGB white = RGB::surfaceTint("#FFFFFF", RGB::Scheme::Light);
    // Matches a mix with 0.92 of the colour over a base of 0.984: 0.984 * 0.08 + 1 * 0.92 =
    // 0.99872.
    EXPECT_NEAR(white.r, 0.99872, 1e-12);
    RGB black = RGB::surfaceTint("#000000", RGB::Scheme::Dark);
    // Black adds nothing, so what is left is the dark base at weight 0.84. For red that is 0.102 *
    // 0.84 = 0.08568.
    EXPECT_NEAR(black.r, 0.08568, 1e-12);
    EXPECT_NEAR(black.g, 0.098 * 0.84, 1e-12);
    EXPECT_NEAR(black.b, 0.094 * 0.84, 1e-12);
    // A dark colour in the light scheme takes the 0.34 weight.
    RGB navy = RGB::surfaceTint("#000080", RGB::Scheme::Light);
    // Navy has no red, so this channel is the base alone: 0.984 * 0.66 = 0.64944.
    EXPECT_NEAR(navy.r, 0.984 - 0.984 * 0.34, 1e-12);
}

TEST(SyncPayload, round_trips_and_keeps_the_bookmark_tree_as_given)
{
    FolderSyncPayload p;
    p.machine = "box";
    p.saved = Date{42};
    // The tree is held as plain JSON and not checked: the id "X" is no UUID and still comes back
    // unchanged.
    p.bookmarks = json::Json::parse(R"([{"id":"X","title":"t","children":[]}])");
    auto back = json::decode<FolderSyncPayload>(json::encode(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->machine, "box");
    EXPECT_EQ(back->bookmarks, p.bookmarks);
}
