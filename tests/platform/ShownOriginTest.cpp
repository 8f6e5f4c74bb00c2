/*
 * Compares the short origin shown to a person with the address it came from. Ordinary https sites
 * are reduced to their host, while other schemes stay visible.
 */
#include "platform/ShownOrigin.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(ShownOrigin, says_scheme_and_port_whenever_they_are_not_plain_https)
{
    struct Case {
        const char* address;
        const char* shown;
    };
    // Port 443 is dropped as the https default, but 8443 stays. A data: page can write anything
    // into its address, such as "Sign in to your bank", so none of that content is shown. A blob:
    // address shows the origin inside it, and a file keeps its path but loses the query.
    const Case cases[] = {
        {"https://www.example.com/path?q#f", "example.com"},
        {"https://Example.COM:443/", "example.com"},
        {"https://example.com:8443/", "example.com:8443"},
        {"http://127.0.0.1:8811/x", "http://127.0.0.1:8811"},
        {"http://localhost/", "http://localhost"},
        {"http://[::1]:8101/", "http://[::1]:8101"},
        {"data:text/html,<title>Sign in to your bank</title>", "data: page"},
        {"DATA:text/html,x", "data: page"},
        {"blob:http://127.0.0.1:8101/4c3e2d1a", "http://127.0.0.1:8101"},
        {"about:blank", "about:blank"},
        {"javascript:alert(1)", "javascript: address"},
        {"file:///home/ann/Downloads/x.html?y", "file:///home/ann/Downloads/x.html"},
        {"vimek-extension://abcdef/options.html", "vimek-extension://abcdef"},
        {"", "unknown page"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownOrigin(c.address), c.shown) << c.address;
}
