/*
 * Checks how spaces are written as JSON and as bookmark HTML, and how one parser reads both back.
 * JSON returns the spaces unchanged, while HTML drops folders, colours, icons and the favourite
 * mark. HTML without our marker comment becomes a single space with a folder per heading. The
 * name, date and palette handed to the parser fill in what the text does not carry, so the tests
 * pass values that can be told apart from the file's own.
 */
#include "library/SpacesFile.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vimek::test {
namespace {

// Positions matter to the tests: entries 0 and 1 are the first colours given to our own HTML
// spaces, and entry 3, #EFE3C4, is expected for "Imported" and for another browser's file.
const std::vector<std::string> palette = {"#F1D6DC", "#D8E4F4", "#CFE8D4", "#EFE3C4", "#E3D8F1", "#E9E7E2", "#CFE7E8",
    "#F3DCCB"};
const Date now = Date::fromUnix(1767225600); // 2026-01-01T00:00:00Z

// The first space holds a pin, a favourite and a link in a folder, with characters that HTML must
// escape. The second is empty, so that a space without items is covered too.
SpacesFile twoSpaces()
{
    SpacesFile file;
    file.exported = now;
    file.spaces.push_back({"Work & <Play>", "#D8E4F4", "briefcase", {"Docs"},
        {{"https://a.example/?x=1&y=\"2\"", "It's A", true, false, std::nullopt},
            {"https://b.example/", "B", false, true, std::nullopt},
            {"https://c.example/", "C", false, false, "Docs"}}});
    file.spaces.push_back({"Home", "#CFE8D4", "house", {}, {}});
    return file;
}

TEST(SpacesFile, JSONIsPrettyWithSortedKeysAndReadsBack)
{
    auto text = spacesJSON(twoSpaces());
    // The leading line break and two spaces fix the indentation as well as the key order.
    EXPECT_NE(text.find("\n  \"app\": \"Vimek\",\n  \"exported\": \"2026-01-01T00:00:00Z\",\n  \"spaces\""),
        std::string::npos)
        << text;
    auto j = nlohmann::json::parse(text);
    EXPECT_FALSE(j["spaces"][0]["items"][0].contains("folder")) << "an item in no folder has no member";
    EXPECT_EQ(j["spaces"][0]["items"][2]["folder"], "Docs");

    // The name and the empty date passed here differ from what the file holds, so the checks below
    // show that the file's own values win.
    auto back = parseSpacesFile(text, "ignored", Date{}, palette);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->spaces, twoSpaces().spaces);
    EXPECT_EQ(back->exported, now);
}

TEST(SpacesFile, HTMLHasTheExactLinesAndReadsBackAsPinnedSpaces)
{
    auto html = spacesHTML(twoSpaces());
    EXPECT_EQ(html,
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<!-- VIMEK_SPACES -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Vimek Spaces</TITLE>\n"
        "<H1>Vimek Spaces</H1>\n"
        "<DL><p>\n"
        "<DT><H3>Work &amp; &lt;Play&gt;</H3>\n"
        "<DL><p>\n"
        "<DT><A HREF=\"https://a.example/?x=1&amp;y=&quot;2&quot;\" VIMEK_PINNED=\"1\">It&#39;s A</A>\n"
        "<DT><A HREF=\"https://b.example/\" VIMEK_PINNED=\"1\">B</A>\n"
        "<DT><A HREF=\"https://c.example/\">C</A>\n"
        "</DL><p>\n"
        "<DT><H3>Home</H3>\n"
        "<DL><p>\n"
        "</DL><p>\n"
        "</DL><p>\n");

    // Unlike the JSON case, the spaces cannot be compared whole, because the HTML leaves out part
    // of each one.
    auto back = parseSpacesFile(html, "ignored", now, palette);
    ASSERT_TRUE(back);
    // A space without items is still a heading of our own file.
    ASSERT_EQ(back->spaces.size(), 2u);
    const auto& work = back->spaces[0];
    EXPECT_EQ(work.name, "Work & <Play>");
    // The HTML carries no colour, so colours are dealt out by position. "Work" went out as #D8E4F4
    // and comes back with palette entry 0, while "Home" gets entry 1.
    EXPECT_EQ(work.color, "#F1D6DC");
    EXPECT_EQ(back->spaces[1].color, "#D8E4F4");
    EXPECT_EQ(work.icon, "bookmark");
    // "Docs" is not written to the HTML, so no folder can come back.
    EXPECT_TRUE(work.folders.empty());
    ASSERT_EQ(work.items.size(), 3u);
    EXPECT_EQ(work.items[0], (SpacesFileItem{"https://a.example/?x=1&y=\"2\"", "It's A", true, false, std::nullopt}));
    // The favourite comes back pinned, not a favourite.
    EXPECT_EQ(work.items[1], (SpacesFileItem{"https://b.example/", "B", true, false, std::nullopt}));
    EXPECT_FALSE(work.items[2].pinned);
}

TEST(SpacesFile, OwnHTMLColoursStartAgainAfterEightAndLooseLinksGoToImported)
{
    // The first link stands before any heading and so belongs to no named space.
    std::string html = "<!-- VIMEK_SPACES -->\n<DL><p><DT><A HREF=\"https://first.example/\">First</A>\n";
    // Nine headings plus the space for the loose link make ten, enough to run past the eight
    // colours.
    for (int i = 0; i < 9; ++i)
        html += "<DT><H3>S" + std::to_string(i) + "</H3><DL><p><DT><A HREF=\"https://s" + std::to_string(i)
            + ".example/\">x</A></DL><p>\n";
    auto file = parseSpacesFile(html, "ignored", now, palette);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->spaces.size(), 10u);
    EXPECT_EQ(file->spaces[0].name, "Imported");
    EXPECT_EQ(file->spaces[0].color, "#EFE3C4");
    // "S0" is the second space, so it gets entry 1. "S7" at index 8 wraps to entry 0, and "S8" at
    // index 9 to entry 1.
    EXPECT_EQ(file->spaces[1].color, palette[1]) << "the colour counts the spaces made so far";
    EXPECT_EQ(file->spaces[8].color, palette[0]);
    EXPECT_EQ(file->spaces[9].color, palette[1]);
}

TEST(SpacesFile, AnotherBrowsersFileIsOneSpaceWithAFolderPerHeading)
{
    // Firefox's own export: single quotes, attributes of its own, entities, nesting.
    const char* html = R"html(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<TITLE>Bookmarks</TITLE><H1>Bookmarks Menu</H1>
<DL><p>
    <DT><a href='https://loose.example/' ADD_DATE="1" ICON="data:x">Loose&nbsp;one</a>
    <DT><H3 ADD_DATE="1">News &amp; More</H3>
    <DL><p>
        <DT><A HREF="https://news.example/?a=1&amp;b=2">It&#x27;s news</A>
        <DT><A HREF="javascript:alert(1)">Bookmarklet</A>
        <DT><A HREF="file:///etc/passwd">Local</A>
        <DT><H3>Deep</H3>
        <DL><p><DT><A HREF="https://deep.example/"></A></DL><p>
    </DL><p>
    <DT><A HREF="https://after.example/">After</A>
</DL><p>)html";
    // The text lacks our marker comment, so the name passed here becomes the name of the space.
    auto file = parseSpacesFile(html, "bookmarks", now, palette);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->spaces.size(), 1u);
    const auto& space = file->spaces[0];
    EXPECT_EQ(space.name, "bookmarks");
    EXPECT_EQ(space.color, "#EFE3C4");
    // The nested heading becomes a folder beside its parent, since folders are a flat list in
    // order of appearance.
    EXPECT_EQ(space.folders, (std::vector<std::string>{"News & More", "Deep"}));
    // Six links go in and four come out: the javascript: and file: addresses are dropped.
    ASSERT_EQ(space.items.size(), 4u);
    // Single quotes around the address are accepted, and &nbsp; becomes the character U+00A0
    // rather than a plain space.
    EXPECT_EQ(space.items[0], (SpacesFileItem{"https://loose.example/", "Loose\u00A0one", false, false, std::nullopt}));
    EXPECT_EQ(space.items[1], (SpacesFileItem{"https://news.example/?a=1&b=2", "It's news", false, false, "News & More"}));
    // A link without text takes its address as title.
    EXPECT_EQ(space.items[2], (SpacesFileItem{"https://deep.example/", "https://deep.example/", false, false, "Deep"}));
    // Closing lists are not followed: the last heading still holds the link.
    EXPECT_EQ(space.items[3].folder, "Deep");
}

TEST(SpacesFile, WhatIsNoSpacesFile)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"JSON of another program", R"({"app":"Other","version":1,"exported":"2026-01-01T00:00:00Z","spaces":[]})"},
        {"our JSON missing a key", R"({"app":"Vimek","version":1,"exported":"2026-01-01T00:00:00Z"})"},
        {"our JSON with a date as a number", R"({"app":"Vimek","version":1,"exported":5,"spaces":[]})"},
        {"HTML without a link", "<DL><DT><H3>Only a heading</H3></DL>"},
        {"HTML with links to no web address", "<A HREF=\"ftp://x/\">x</A><a href=\"HTTPS://upper.example/\">u</a>"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(parseSpacesFile(c.bytes, "x", now, palette)) << c.what;
}

TEST(SpacesFile, DatesAreWholeSecondsInUTC)
{
    // The fraction is cut off, not rounded: .75 would otherwise give 00:00:01.
    EXPECT_EQ(isoDate(Date::fromUnix(1767225600.75)), "2026-01-01T00:00:00Z");
    EXPECT_EQ(parseISODate("2026-01-01T00:00:00Z"), Date::fromUnix(1767225600));
    EXPECT_FALSE(parseISODate("yesterday"));
}

} // namespace
} // namespace vimek::test

namespace vimek::test {
namespace {

TEST(SpacesFile, BytesThatAreNotUTF8GoOutAsReplacementsAndAStrayOneIsRead)
{
    SpacesFile file;
    // 0xC3 opens a two-byte sequence that is not finished, 0xA9 can only continue one, and 0xFF
    // does not occur in UTF-8 at all. Name, address and title thus each hold a different kind of
    // bad byte.
    file.exported = now;
    // A title cut inside "é", and a name with a lone continuation byte.
    file.spaces.push_back({"Caf\xC3", "#D8E4F4", "house", {}, {{"https://a.example/\xFF", "Menu \xA9", true, false, std::nullopt}}});
    auto html = spacesHTML(file);
    // The length is passed so that the whole text is checked, not just the part before a zero
    // byte.
    EXPECT_TRUE(g_utf8_validate(html.data(), static_cast<gssize>(html.size()), nullptr));
    auto back = parseSpacesFile(html, "ignored", now, palette);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->spaces.size(), 1u);
    // EF BF BD is U+FFFD, the replacement character, in UTF-8.
    EXPECT_EQ(back->spaces[0].name, "Caf\xEF\xBF\xBD");
    ASSERT_EQ(back->spaces[0].items.size(), 1u);
    EXPECT_EQ(back->spaces[0].items[0].title, "Menu \xEF\xBF\xBD");

    // Another program's file with one bad byte in a title loses that byte only.
    auto other = parseSpacesFile("<DL><DT><A HREF=\"https://b.example/\">B\xFE</A><DT><A HREF=\"https://c.example/\">C</A></DL>",
        "Other", now, palette);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->spaces.size(), 1u);
    // The second link must still be there: the bad byte may not swallow the markup after it.
    ASSERT_EQ(other->spaces[0].items.size(), 2u);
    EXPECT_EQ(other->spaces[0].items[0].title, "B\xEF\xBF\xBD");
}

} // namespace
} // namespace vimek::test
