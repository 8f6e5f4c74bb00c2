// The Cookie header a store gives for an address (the assistant's own fetches of PDFs and
// captions send it) follows the cookie rules for that one address: host-only cookies stay
// on their host, Secure ones off plain http, and paths are kept.
#include "MainLoop.h"
#include "TempDir.h"
#include "tab/gtk/WebKitDataStores.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <sstream>

using namespace vimek;
using namespace vimek::test;

namespace {

// The header's cookies, sorted, so that the engine's order doesn't matter.
std::string sortedCookies(const std::string& header)
{
    std::vector<std::string> parts;
    std::stringstream in(header);
    for (std::string part; std::getline(in, part, ';');) {
        // For a part made of spaces alone the search gives npos, which erases the whole part, and
        // the check below then skips it.
        part.erase(0, part.find_first_not_of(' '));
        if (!part.empty())
            parts.push_back(part);
    }
    std::sort(parts.begin(), parts.end());
    std::string out;
    // The parts are joined by a space without the semicolon, which is the form the expected
    // strings use.
    for (const auto& p : parts)
        out += (out.empty() ? "" : " ") + p;
    return out;
}

TEST(CookieHeader, follows_the_cookie_rules_for_the_one_address_asked_for)
{
    gtk_init();
    TempDir dir;
    WebKitDataStores stores(dir / "data", dir / "cache");
    auto store = std::static_pointer_cast<WebKitDataStore>(stores.makeNonPersistentStore());
    WebKitCookieManager* manager = webkit_network_session_get_cookie_manager(store->session());
    struct Cookie {
        const char* name;
        // A leading dot makes the cookie valid for subdomains too; without it the cookie stays on
        // that one host.
        const char* domain;
        const char* path;
        bool secure;
    };
    for (const auto& c : std::vector<Cookie> {
             {"host", "shop.test", "/", false},
             {"wide", ".shop.test", "/", false},
             {"sec", "shop.test", "/", true},
             {"deep", "shop.test", "/account", false},
         }) {
        // The lifetime is in seconds, so the cookies last an hour and cannot expire during the
        // test.
        SoupCookie* cookie = soup_cookie_new(c.name, "1", c.domain, c.path, 3600);
        soup_cookie_set_secure(cookie, c.secure);
        // The callback writes here through a pointer, and a failed add leaves it false, so the
        // wait below then runs out and names the cookie.
        bool added = false;
        webkit_cookie_manager_add_cookie(manager, cookie, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                *static_cast<bool*>(data) = webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
            },
            &added);
        ASSERT_TRUE(pumpMainLoopUntil([&] { return added; }, 15)) << c.name;
        // The cookie is freed only once the asynchronous add has finished.
        soup_cookie_free(cookie);
    }
    struct Case {
        const char* url;
        const char* cookies;
    };
    for (const auto& c : std::vector<Case> {
             {"https://shop.test/", "host=1 sec=1 wide=1"},
             {"http://shop.test/", "host=1 wide=1"},
             {"https://www.shop.test/", "wide=1"},
             {"https://shop.test/account/orders", "deep=1 host=1 sec=1 wide=1"},
             {"https://shop.test/accounting", "host=1 sec=1 wide=1"},
             {"https://other.test/", ""},
         }) {
        // An optional keeps an empty header, the right answer for other.test, apart from no answer
        // yet.
        std::optional<std::string> header;
        store->cookieHeader(c.url, [&](std::string h) { header = std::move(h); });
        ASSERT_TRUE(pumpMainLoopUntil([&] { return header.has_value(); }, 15)) << c.url;
        EXPECT_EQ(sortedCookies(*header), c.cookies) << c.url;
    }
}

} // namespace
