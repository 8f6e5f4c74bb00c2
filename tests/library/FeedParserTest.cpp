/*
 * Hands whole feed documents to parseFeed as text and compares the title and address pairs that
 * come back. The rss helper wraps item markup in a channel that has a title and link of its own,
 * so the RSS cases also show that the channel's link does not become an entry. One table covers
 * RSS, Atom and broken input; two further tests cover the limit argument and entities declared by
 * the document itself.
 */
#include "TempDir.h"

#include "library/FeedParser.h"

#include <gtest/gtest.h>

namespace vimek::test {
namespace {

std::string rss(const std::string& items) { return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed</title><link>https://feed.example/</link>" + items + "</channel></rss>"; }

TEST(FeedParser, ReadsRSSAndAtomAsWritten)
{
    struct Case {
        const char* what;
        std::string feed;
        std::vector<FeedEntry> entries;
    };
    // An item without a title takes its address as the title, while an item without a usable link
    // gives no entry. No case holds more than three entries, so the limit of 15 passed below cuts
    // nothing here.
    const Case cases[] = {
        {"RSS items", rss("<item><title> One </title><link>\n https://a.example/1 \n</link></item>"
                          "<item><link>https://a.example/2</link></item><item><title>No link</title></item>"),
            {{"One", "https://a.example/1"}, {"https://a.example/2", "https://a.example/2"}}},
        {"Atom links by rel", R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>F</title><link href="https://feed.example/"/>
            <entry><title>Alt</title><link rel="alternate" href="https://b.example/alt"/><link rel="enclosure" href="https://b.example/x.mp3"/></entry>
            <entry><title>Plain</title><link href="https://b.example/plain"/></entry>
            <entry><title>Two alternates</title><link href="https://b.example/first"/><link rel="alternate" href="https://b.example/last"/></entry>
            <entry><title>Only other</title><link rel="replies" href="https://b.example/replies"/></entry></feed>)",
            {{"Alt", "https://b.example/alt"}, {"Plain", "https://b.example/plain"}, {"Two alternates", "https://b.example/last"}}},
        {"CDATA titles are not read", rss("<item><title><![CDATA[Hidden]]></title><link>https://c.example/</link></item>"),
            {{"https://c.example/", "https://c.example/"}}},
        {"a prefixed link is no link", rss("<item><title>T</title><atom:link href=\"https://d.example/\" rel=\"alternate\"/></item>"),
            {}},
        {"broken halfway keeps what came before", rss("<item><title>Whole</title><link>https://e.example/</link></item><item><title>Cut"),
            {{"Whole", "https://e.example/"}}},
        {"entities are decoded once", rss("<item><title>Fish &amp;amp; Chips &lt;3</title><link>https://f.example/?a=1&amp;b=2</link></item>"),
            {{"Fish &amp; Chips <3", "https://f.example/?a=1&b=2"}}},
        {"only web links", rss("<item><title>S</title><link>javascript:alert(1)</link></item>"
                               "<item><title>F</title><link>file:///etc/passwd</link></item>"
                               "<item><title>H</title><link>HTTPS://g.example/</link></item>"),
            {{"H", "HTTPS://g.example/"}}},
        {"an error page", "<html><body>Not found</body></html>", {}},
        {"no XML at all", "\x01\x02garbage", {}},
    };
    // Vectors compare element by element, so the order of the entries counts as well as their
    // content.
    for (const auto& c : cases)
        EXPECT_EQ(parseFeed(c.feed, 15), c.entries) << c.what;
}

TEST(FeedParser, KeepsTheFirstFifteen)
{
    std::string items;
    for (int i = 0; i < 40; ++i)
        items += "<item><title>T" + std::to_string(i) + "</title><link>https://h.example/" + std::to_string(i) + "</link></item>";
    auto entries = parseFeed(rss(items), 15);
    // Stops the test here when the size is wrong, since front() and back() need at least one
    // entry.
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries.front().title, "T0");
    EXPECT_EQ(entries.back().title, "T14");
}

TEST(FeedParser, EntitiesTheFeedDeclaresAreNeitherExpandedNorRead)
{
    TempDir dir;
    dir.write("secret.txt", "TOP SECRET");
    // The innermost entity stands for ten characters; the loop below builds on it.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">";
    std::string previous = "a";
    // Each entity refers ten times to the one before it, so b would expand to 100 characters and
    // j, nine levels above a, to ten thousand million.
    for (char e = 'b'; e <= 'j'; ++e) {
        bomb += std::string("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += "&" + previous + ";";
        bomb += "\">";
        previous = std::string(1, e);
    }
    // The last entity names the file written above, whose text would turn up in a title if
    // external entities were read.
    bomb += "<!ENTITY secret SYSTEM \"file://" + (dir.path() / "secret.txt").string() + "\">]>"
        "<rss><channel><item><title>Safe</title><link>https://i.example/</link></item>"
        "<item><title>&j;&secret;</title><link>https://i.example/bomb</link></item></channel></rss>";
    auto entries = parseFeed(bomb, 15);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], (FeedEntry{"Safe", "https://i.example/"}));
    // Whether the second item gives an entry at all is left open. If it does, its title must be
    // under 100 characters, less than even b would expand to.
    for (const auto& e : entries) {
        EXPECT_EQ(e.title.find("TOP SECRET"), std::string::npos);
        EXPECT_LT(e.title.size(), 100u);
    }
}

} // namespace
} // namespace vimek::test
