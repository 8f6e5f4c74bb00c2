/*
 * Runs webSearch against a local server that plays the engine's result page, and checks which
 * links come out, what was requested and how failures are told from empty results. Each test
 * serves its page first and then calls search, which waits on the main loop for the answer.
 */
#include "MainLoop.h"
#include "PageServer.h"

#include "ai/WebSearch.h"
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

// One result as the search expects it: links are recognised by this class, and a page that uses
// another class gives none.
std::string result(const std::string& href)
{
    return "<a rel=\"nofollow\" class=\"result__a\" href=\"" + href + "\">Result</a>\n";
}

struct WebSearchPage : ::testing::Test {
    PageServer server;
    HttpClient http{10};

    // The second value is the engine's own host, whose links are left out of the results.
    WebSearchEngine engine() const { return {server.url("/html/"), "127.0.0.1"}; }

    Result<std::vector<std::string>> search(const std::string& query)
    {
        std::optional<Result<std::vector<std::string>>> answer;
        AICall call = webSearch(http, query, [&](auto r) { answer = std::move(r); }, engine());
        EXPECT_TRUE(runMainLoopUntil([&] { return answer.has_value(); }));
        return answer ? std::move(*answer) : fail("no answer");
    }
};

TEST_F(WebSearchPage, ResultsAreUnwrappedOnePerHostAndAtMostFour)
{
    std::string html = "<html><body>";
    html += result("//duck.example/l/?uddg=https%3A%2F%2Fone.test%2Fa%3Fx%3D1%26y%3D2&amp;rut=abc");
    // Has no scheme and gets https; its &amp; is read as a plain &.
    html += result("//plain.test/path?a=1&amp;b=2");
    html += result("https://one.test/second"); // the same host again
    html += result("/l/?kh=1"); // the engine's own link without a target
    html += result(server.url("/ad")); // the engine's own host
    html += result("ftp://files.test/x");
    html += result("https://three.test/");
    html += result("https://four.test/");
    // A fifth usable host, one more than the limit of four.
    html += result("https://five.test/");
    html += "</body></html>";
    server.serveHtml("/html/", html);
    auto links = search("C++ & x=1+2");
    ASSERT_TRUE(links) << links.error().message;
    EXPECT_EQ(*links, (std::vector<std::string>{"https://one.test/a?x=1&y=2", "https://plain.test/path?a=1&b=2",
                          "https://three.test/", "https://four.test/"}));
    ASSERT_EQ(server.requests().size(), 1u);
    // Spaces become %20 and a typed plus becomes %2B, so the two can't be confused.
    EXPECT_EQ(server.requests()[0].query, "q=C%2B%2B%20%26%20x%3D1%2B2");
    EXPECT_NE(server.requests()[0].headers.at("user-agent").find("Safari/605.1.15"), std::string::npos);
}

TEST_F(WebSearchPage, AnotherLayoutGivesNoResults)
{
    server.serveHtml("/html/", "<html><a class=\"result-link\" href=\"https://x.test/\">x</a></html>");
    auto links = search("anything");
    ASSERT_TRUE(links);
    EXPECT_TRUE(links->empty());
}

TEST_F(WebSearchPage, RefusalIsAnErrorNotAnEmptyList)
{
    server.serve("/html/", PageServer::Response{503, "text/html", "<html>Are you a robot?</html>", {}});
    auto links = search("anything");
    ASSERT_FALSE(links);
    EXPECT_NE(links.error().message.find("503"), std::string::npos);
}

TEST(WebSearchText, QueryEncodingKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(encodeQueryValue("a-b._~Z9"), "a-b._~Z9");
    EXPECT_EQ(encodeQueryValue("C++ & x=y/?#"), "C%2B%2B%20%26%20x%3Dy%2F%3F%23");
    // Encoded byte by byte: this letter is two bytes in UTF-8.
    EXPECT_EQ(encodeQueryValue("é"), "%C3%A9");
}

} // namespace
