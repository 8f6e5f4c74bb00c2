/*
 * Checks how a page's notification becomes a title, a body and an id, and which relayed messages
 * count as a user's gesture. The title is the site alone, so the page's own words can appear only
 * in the body.
 */
#include "tab/NotifyBridge.h"

#include <gtest/gtest.h>

namespace vimek {
namespace {

TEST(NotificationText, the_title_is_the_site_and_the_pages_words_follow_plainly)
{
    struct Case {
        std::optional<std::string> title;
        std::optional<std::string> body;
        const char* expected;
    };
    // A title that cleans down to nothing takes its line break with it, so "Body only" stands
    // alone. One that is not valid UTF-8 is dropped whole.
    const Case cases[] = {
        {"Inbox", "Two new letters", "Inbox\nTwo new letters"},
        // Marks that turn the text's direction, line breaks and controls cannot dress the
        // page's title up as another line or another site's.
        {"\u202eknab ruoY", "x", "knab ruoY\nx"},
        {"Your bank\nbank.example", std::nullopt, "Your bank bank.example"},
        {"\u2066\u200f \t", "Body only", "Body only"},
        {std::nullopt, std::nullopt, ""},
        {std::string("bad \xff utf"), "b", "b"},
    };
    for (const auto& c : cases) {
        auto n = notificationFor("site.example", c.title, c.body, std::nullopt, "tab", "fresh");
        EXPECT_EQ(n.title, "site.example");
        EXPECT_EQ(n.body, c.expected) << c.title.value_or("-");
    }
    // A page's tag is prefixed with the site, which keeps two sites' equal tags apart. An empty
    // tag gets the fresh id.
    EXPECT_EQ(notificationFor("site.example", "t", "b", "inbox", "tab", "fresh").id, "site.example-inbox");
    EXPECT_EQ(notificationFor("site.example", "t", "b", "", "tab", "fresh").id, "fresh");
}

TEST(NotificationText, only_a_relayed_true_gesture_counts)
{
    EXPECT_TRUE(relayedUserGesture({{"t", "ask"}, {"gesture", true}}));
    EXPECT_FALSE(relayedUserGesture({{"t", "ask"}, {"gesture", "true"}}));
    EXPECT_FALSE(relayedUserGesture({{"t", "ask"}}));
    EXPECT_FALSE(relayedUserGesture(nlohmann::json::array()));
}

} // namespace
} // namespace vimek
