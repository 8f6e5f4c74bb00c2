/*
 * Covers the password helpers that need no keyring: reading and writing CSV, deciding which page a
 * saved login fills, and drawing strong passwords. Import and page matching have to agree on one
 * form for a site, a bare host for https on its usual port and the full origin for anything else.
 * Several tests therefore pass the result of one helper into another, as the browser would go from
 * an imported row to a page that asks for it.
 */
#include "sitetools/passwords/PasswordCSV.h"
#include "sitetools/passwords/PasswordMatching.h"
#include "sitetools/passwords/StrongPassword.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace vimek;

using Rows = std::vector<std::vector<std::string>>;

TEST(PasswordCSV, fields_may_quote_commas_line_breaks_and_quotes_and_blank_rows_vanish)
{
    struct Case {
        const char* text;
        Rows rows;
    };
    // A row whose fields are all empty vanishes, so ",," goes the same way as a blank line. Quotes
    // may open in mid-field, which keeps the comma in ab"c,d"e and gives one field, and a quote
    // never closed runs to the end of the text.
    const Case cases[] = {
        {"a,b\r\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"\"x,y\",\"line\nbreak\",\"say \"\"hi\"\"\"\n", {{"x,y", "line\nbreak", "say \"hi\""}}},
        {"a\n\n,,\n\r\nb", {{"a"}, {"b"}}},
        {"ab\"c,d\"e", {{"abc,de"}}},
        {"one,\"open to the end", {{"one", "open to the end"}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCSV(c.text), c.rows) << c.text;
}

TEST(PasswordCSV, import_reads_known_headers_or_the_export_columns_and_round_trips)
{
    auto named = loginsFromCSV("Password,Login_URI,username\nsecret,https://www.a.example/login,ann\n"
                               ",https://b.example/,bob\nshort\n");
    EXPECT_EQ(named, (std::vector<LoginRow>{{"a.example", "ann", "secret"}}));

    // With no known header the columns are taken as name, url, username and password, the order an
    // export writes. The first line still counts as a header; otherwise h2 would come back as a
    // site.
    auto plain = loginsFromCSV("h1,h2,h3,h4\nx,bare.example,cy,pw\nx,,dan,pw\nx,y,z\n");
    EXPECT_EQ(plain, (std::vector<LoginRow>{{"bare.example", "cy", "pw"}})) << "a bare host is the https site";

    // The awkward values: an empty user name, a quote, comma and line break inside a password, and
    // a login without a password.
    std::vector<LoginRow> saved = {{"a.example", "", "p\"1,\n"}, {"b.example", "bo,b", "x"}, {"c.example", "c", ""}};
    auto text = loginsToCSV(saved);
    EXPECT_TRUE(text.starts_with("name,url,username,password\n\"a.example\",\"https://a.example\",\"\",\"p\"\"1,\n\"\n"));
    // The last login has an empty password. It is written out, but an import skips such rows, so
    // it is not expected back.
    saved.pop_back();
    EXPECT_EQ(loginsFromCSV(text), saved) << "every login with a password comes back";
    EXPECT_EQ(loginsToCSV({}), "name,url,username,password\n");

    // A login of an http page or another port is for that site only, as the store keeps
    // it; each comes back from an export as it went out.
    auto sites = loginsFromCSV("url,username,password\nhttp://intranet.example:8080/login,ann,a\n"
                               "https://bank.example:8443/,bob,b\nhttp://plain.example/,cy,c\n");
    const std::vector<LoginRow> expected = {{"http://intranet.example:8080", "ann", "a"},
        {"https://bank.example:8443", "bob", "b"}, {"http://plain.example", "cy", "c"}};
    EXPECT_EQ(sites, expected);
    auto exported = loginsToCSV(sites);
    // A site that isn't plain https has its whole origin in the name column too, so the port and
    // scheme show there as well.
    EXPECT_NE(exported.find("\"http://intranet.example:8080\",\"http://intranet.example:8080\""), std::string::npos) << exported;
    EXPECT_EQ(loginsFromCSV(exported), expected);
}

TEST(PasswordMatching, a_parent_domain_applies_only_within_one_registrable_domain)
{
    struct Case {
        const char* saved;
        const char* page;
        bool applies;
    };
    // A login reaches down to subdomains but never up to a parent. It must also stay below a
    // public suffix: co.uk fits no site under it, only itself, and user.github.io counts as a
    // domain of its own. The match is on whole labels, so ample.com does not fit example.com.
    const Case cases[] = {
        {"example.com", "www.example.com", true},
        {"Example.COM", "login.example.com", true},
        {"www.example.com", "example.com", false},
        {"co.uk", "example.co.uk", false},
        {"github.io", "user.github.io", false},
        {"user.github.io", "a.user.github.io", true},
        {"user.github.io", "user.github.io", true},
        {"co.uk", "co.uk", true},
        {"ample.com", "example.com", false},
        {"localhost", "localhost", true},
        // A site is its scheme, host and port; a bare host is the https site of that host.
        {"localhost", "http://localhost:8102", false},
        {"http://localhost:8101", "http://localhost:8101", true},
        {"http://localhost:8101", "http://localhost:8102", false},
        {"http://localhost:8101", "localhost", false},
        {"bank.example", "http://bank.example", false},
        {"bank.example", "https://bank.example:443", true},
        {"bank.example", "https://bank.example:8443", false},
        {"http://example.com", "http://login.example.com", true},
        {"", "localhost", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loginAppliesTo(c.saved, c.page), c.applies) << c.saved << " on " << c.page;
    std::vector<SavedLogin> saved = {{"b.example.com", "x"}, {"example.com", "y"}, {"other.com", "z"}};
    // The exact host and its parent domain both match; the unrelated site is dropped.
    EXPECT_EQ(loginsForHost(saved, "b.example.com"), (std::vector<SavedLogin>{{"b.example.com", "x"}, {"example.com", "y"}}));
    EXPECT_TRUE(loginsForHost(saved, "").empty());
}

TEST(PasswordMatching, a_page_saves_for_its_host_on_https_and_for_its_origin_elsewhere)
{
    struct Case {
        const char* address;
        const char* site;
    };
    const Case cases[] = {
        {"https://www.Bank.example/login", "Bank.example"},
        {"https://bank.example:443/", "bank.example"},
        {"https://bank.example:8443/", "https://bank.example:8443"},
        {"http://localhost:8101/login", "http://localhost:8101"},
        {"http://localhost/login", "http://localhost"},
        // An address's own brackets stay around an IPv6 host, or the site reads as no address.
        {"https://[::1]:8080/", "https://[::1]:8080"},
        {"https://[::1]/", "[::1]"},
        {"about:blank", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loginSiteOf(c.address), c.site) << c.address;
        // An address without a site gives an empty string, which fills no page, so the round trip
        // is checked only for the others.
        if (*c.site) {
            EXPECT_TRUE(loginAppliesTo(c.site, loginSiteOf(c.address))) << "the site fills its own page: " << c.address;
        }
    }
}

TEST(StrongPassword, has_four_groups_a_digit_and_a_capital_and_never_repeats)
{
    // The pattern admits 56 characters, 24 small letters, 24 capitals and 8 digits, leaving out l,
    // o, I, O, 0 and 1, which are easily misread. The second group ends in a digit and the third
    // starts with a capital.
    const std::regex shape("^[a-km-np-zA-HJ-NP-Z2-9]{5}-[a-km-np-zA-HJ-NP-Z2-9]{4}[2-9]-[A-HJ-NP-Z][a-km-np-zA-HJ-NP-Z2-9]{4}-[a-km-np-zA-HJ-NP-Z2-9]{5}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        auto password = strongPassword();
        EXPECT_TRUE(std::regex_match(password, shape)) << password;
        EXPECT_TRUE(seen.insert(password).second) << "drawn independently";
    }
    // Values past the last whole multiple of the alphabet are drawn again, never folded in.
    std::vector<std::uint32_t> values = {UINT32_MAX, 0};
    std::size_t next = 0;
    // Once the two prepared values are used up it returns 1 for ever, so the rest of the password
    // can be drawn.
    auto source = [&] { return next < values.size() ? values[next++] : 1u; };
    auto password = strongPassword(source);
    // UINT32_MAX modulo 56 is 31, so folding it in would pick another character; the 0 after it
    // picks the first, a.
    EXPECT_EQ(password[0], 'a') << "the value over the limit was thrown away";
}

TEST(PasswordCSV, each_site_is_read_in_the_form_pages_are_matched_with_or_left_out)
{
    struct Case {
        std::string url;
        std::optional<std::string> site; // none: left out, and counted as no web address
    };
    // Spaces around the address are trimmed and the host is put in small letters. In
    // localhost:8080 the part before the colon is a host, not a scheme, while javascript: and the
    // other schemes that aren't http or https leave the row out.
    const Case cases[] = {
        {"  HTTP://UPPER.Example.ORG:8080/p ", "http://upper.example.org:8080"},
        {"HTTPS://WWW.Bank.Example/login?next=1", "bank.example"},
        {"https://bank.example:443/", "bank.example"},
        {"Shop.Example/cart", "shop.example"},
        {"localhost:8080/admin", "https://localhost:8080"},
        {"\thttp://127.0.0.1:8777/", "http://127.0.0.1:8777"},
        {"javascript:alert(1)", std::nullopt},
        {"JavaScript://example.com/%0aalert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"data:text/html,<b>x</b>", std::nullopt},
        {"android://hash@com.example.app/", std::nullopt},
        {"my bank", std::nullopt},
        {"https://", std::nullopt},
    };
    for (const auto& c : cases) {
        // The address is quoted so that the comma in the data: case doesn't split it into two
        // columns.
        auto file = readLoginsCSV("url,username,password\n\"" + c.url + "\",ann,pw\n");
        if (c.site) {
            EXPECT_EQ(file.logins, (std::vector<LoginRow>{{*c.site, "ann", "pw"}})) << c.url;
            EXPECT_EQ(file.skipped, 0u) << c.url;
        } else {
            EXPECT_TRUE(file.logins.empty()) << c.url;
            EXPECT_EQ(file.notWebSites, 1u) << c.url;
            // A row that is no web address counts in both totals; the skipped one includes it.
            EXPECT_EQ(file.skipped, 1u) << c.url;
        }
    }
    // What was read fills on the page it names.
    auto read = readLoginsCSV("url,username,password\n  HTTP://UPPER.Example.ORG:8080/p ,ann,pw\n");
    // Stops the test here if nothing was read, since the next line takes the first login.
    ASSERT_EQ(read.logins.size(), 1u);
    EXPECT_TRUE(loginAppliesTo(read.logins[0].host, loginSiteOf("http://upper.example.org:8080/login")));
    read = readLoginsCSV("url,username,password\nhttps://www.bank.example/,ann,pw\n");
    ASSERT_EQ(read.logins.size(), 1u);
    EXPECT_TRUE(loginAppliesTo(read.logins[0].host, loginSiteOf("https://www.bank.example/sign-in")));
}

TEST(PasswordCSV, import_counts_the_rows_it_leaves_out_and_ignores_a_byte_order_mark)
{
    // A lone carriage return ends a row too; otherwise the password would read on into the next
    // line. Of the rows after it, one is too short, one has no password and one has no site, which
    // makes the three skipped.
    auto file = readLoginsCSV("\xEF\xBB\xBFurl,username,password\r\nhttps://a.example/x,ann,pw\rshort,row\n"
                              "https://b.example,bob,\n,carl,pw\n");
    EXPECT_EQ(file.logins, (std::vector<LoginRow>{{"a.example", "ann", "pw"}})) << "the first column is url, not BOM+url";
    EXPECT_EQ(file.skipped, 3u);
}
