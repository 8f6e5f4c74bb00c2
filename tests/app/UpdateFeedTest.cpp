/*
 * Checks the three rules that an update check rests on: how version strings are ordered, which
 * feed bodies are accepted and which feed addresses may be used. Each is a plain function called
 * here with literal input, so no server, window or main loop is needed.
 */
#include "app/UpdateFeed.h"

#include <gtest/gtest.h>

namespace vimek::test {
namespace {

TEST(CompareVersions, DigitRunsCompareByValue)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // 1.10 is above 1.9 because 10 is more than 9, where comparing characters would put it below.
    // A leading zero doesn't count, a longer version is above its own beginning, and digits rank
    // below a word such as "dev".
    for (auto c : std::initializer_list<Case>{
             {"1.10", "1.9", 1},
             {"2.0", "1.9", 1},
             {"1.9", "1.9", 0},
             {"1.9.1", "1.9", 1},
             {"1.9", "1.9.1", -1},
             {"1.09", "1.9", 0},
             {"0.1", "dev", -1},
         }) {
        int r = compareVersions(c.a, c.b);
        // Reduces the result to 1, 0 or -1, so compareVersions may return any positive or negative
        // number.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " against " << c.b;
    }
}

TEST(DecodeUpdateFeed, TakesOnlyAnObjectWithStringVersionAndUrl)
{
    auto plain = decodeUpdateFeed(R"({"version":"2.0","url":"https://u.example/v.tar"})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->version, "2.0");
    EXPECT_EQ(plain->url, "https://u.example/v.tar");
    EXPECT_FALSE(plain->notes);

    // An unknown key such as "other" is ignored.
    auto withNotes = decodeUpdateFeed(R"({"version":"2.0","url":"https://u/","notes":"Faster.","other":1})");
    ASSERT_TRUE(withNotes);
    EXPECT_EQ(withNotes->notes, "Faster.");

    // In order: no url, a number as version, a number as notes, an array around the object, no
    // JSON, a byte that isn't valid UTF-8, and nothing at all. Each must give no value rather than
    // throw, and notes of the wrong type spoil the whole feed although they may be left out.
    for (std::string body : {
             std::string(R"({"version":"2.0"})"),
             std::string(R"({"version":2.0,"url":"https://u/"})"),
             std::string(R"({"version":"2.0","url":"https://u/","notes":3})"),
             std::string(R"([{"version":"2.0","url":"https://u/"}])"),
             std::string("<html>"),
             std::string("{\"version\":\"2.0\xff\",\"url\":\"https://u/\"}"),
             std::string(),
         })
        EXPECT_FALSE(decodeUpdateFeed(body)) << body;
}

TEST(FeedAddressProblem, HttpsOrThisMachineOnly)
{
    struct Case {
        const char* address;
        const char* problem; // null: none
    };
    // Plain http passes for localhost, [::1] and 127.x.x.x addresses, with or without a port. The
    // host must be one of these as a whole: 127.0.0.1.example.com only begins like one and is
    // refused.
    for (auto c : std::initializer_list<Case>{
             {"", noUpdateFeedMessage},
             {"not a url", noUpdateFeedMessage},
             {"http://updates.example/f.json", updateFeedNotHttpsMessage},
             {"file:f.json", updateFeedNotHttpsMessage},
             {"ftp://a/f", updateFeedNotHttpsMessage},
             {"http://127.0.0.1.example.com/f", updateFeedNotHttpsMessage},
             {"https://updates.example/f.json", nullptr},
             {"http://127.0.0.1:8080/f", nullptr},
             {"http://127.2.3.4/f", nullptr},
             {"http://localhost/f", nullptr},
             {"http://[::1]/f", nullptr},
         }) {
        auto problem = feedAddressProblem(c.address);
        if (c.problem)
            EXPECT_EQ(problem, std::optional<std::string>(c.problem)) << c.address;
        else
            EXPECT_FALSE(problem) << c.address << ": " << *problem;
    }
}

} // namespace
} // namespace vimek::test
