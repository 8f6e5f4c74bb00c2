#include "app/Handoff.h"

#include <gtest/gtest.h>

namespace vimek::test {
namespace {

TEST(Handoff, OffersEachWindowsWebPageOnceAndWithdrawsTheRestOnce)
{
    const Uuid a = Uuid::random(), b = Uuid::random(), secret = Uuid::random();
    HandoffPublished published;
    auto run = [&](std::vector<HandoffWindow> windows, bool enabled = true) {
        return handoffActivities(windows, enabled, published);
    };
    const HandoffWindow privateWindow{secret, true, "https://secret.example/", "Secret"};

    EXPECT_EQ(run({{a, false, "https://a.example/", "A"}, privateWindow}),
        (std::vector<HandoffChange>{{a, HandoffActivity{"https://a.example/", "A"}}}));
    // The same address again publishes nothing.
    EXPECT_TRUE(run({{a, false, "https://a.example/", "A"}, privateWindow}).empty());

    // A file, a built-in page (no address) and a page the setting hides each withdraw once.
    EXPECT_EQ(run({{a, false, "file:///home/me/notes.html", "Notes"}}), (std::vector<HandoffChange>{{a, std::nullopt}}));
    EXPECT_EQ(run({{a, false, std::nullopt, "Settings"}}), (std::vector<HandoffChange>{{a, std::nullopt}}));
    EXPECT_TRUE(run({{a, false, std::nullopt, "Settings"}}).empty()) << "nothing to withdraw twice";

    EXPECT_EQ(run({{a, false, "http://a.example/x", "X"}, {b, false, "https://b.example/", "B"}}).size(), 2u);
    auto off = run({{a, false, "http://a.example/x", "X"}, {b, false, "https://b.example/", "B"}}, false);
    EXPECT_EQ(off, (std::vector<HandoffChange>{{a, std::nullopt}, {b, std::nullopt}}));
    EXPECT_TRUE(run({{a, false, "http://a.example/x", "X"}, {b, false, "https://b.example/", "B"}}, false).empty());
    EXPECT_FALSE(published.contains(secret)) << "a private window is never looked at";

    // A new window is new by its id, whatever model it is.
    const Uuid later = Uuid::random();
    EXPECT_EQ(run({{later, false, "https://a.example/", "A"}}).size(), 1u);
}

} // namespace
} // namespace vimek::test
