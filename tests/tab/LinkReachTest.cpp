/*
 * Runs pageMayOpen over pairs of a page and a link it wants opened. The outcome depends on both
 * addresses, so the same kind of link can be allowed from one page and refused from another.
 */
#include "tab/LinkReach.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(LinkReach, a_page_opens_only_what_it_could_go_to_itself)
{
    // The blob rows differ only in port: 8101 matches the page and opens, 8102 is another origin
    // and does not. File and extension links open from a page of their own kind, the latter only
    // within the same extension. Upper case or a leading space must not disguise a scheme.
    struct Case {
        const char* page;
        const char* link;
        bool opens;
    };
    const char* web = "http://127.0.0.1:8101/links";
    const Case cases[] = {
        {web, "http://127.0.0.1:8102/other", true},
        {web, "https://example.com/", true},
        {web, "about:blank", true},
        {web, "about:settings", false},
        {web, "file:///etc/passwd", false},
        {web, "FILE:///etc/passwd", false},
        {web, "data:text/html,<title>Sign in to your bank</title>", false},
        {web, "javascript:alert(1)", false},
        {web, " javascript:alert(1)", false},
        {web, "vimek-extension://abcdef/options.html", false},
        {web, "blob:http://127.0.0.1:8101/4c3e", true},
        {web, "blob:http://127.0.0.1:8102/4c3e", false},
        {web, "mailto:ann@example.com", false},
        {web, "http:///nohost", false},
        {"file:///home/ann/page.html", "file:///home/ann/other.html", true},
        {"vimek-extension://abcdef/popup.html", "vimek-extension://abcdef/options.html", true},
        {"vimek-extension://abcdef/popup.html", "vimek-extension://ghijkl/options.html", false},
        {"data:text/html,x", "data:text/html,y", false},
    };
    // The message names both addresses, since many rows share the same page.
    for (const auto& c : cases)
        EXPECT_EQ(pageMayOpen(c.page, c.link), c.opens) << c.page << " -> " << c.link;
}
