/*
 * Checks the strings the address pill shows. A table of addresses goes through forAddress, and a
 * second test compares a null tab with an address that has no text.
 */
#include "window/AddressPillText.h"

#include <gtest/gtest.h>

namespace vimek {
namespace {

TEST(AddressPillText, shows_host_lock_and_short_address)
{
    struct Case {
        const char* url;
        const char* title;
        bool insecure;
        const char* site;
        const char* shortURL;
    };
    const Case cases[] = {
        {"http://www.example.org/", "", true, "example.org", "example.org"},
        {"https://example.org/docs/", "", false, "example.org", "example.org/docs"},
        {"https://example.org/a//", "", false, "example.org", "example.org/a/"},
        {"about:blank", "My notes", false, "My notes", "about:blank"},
        {"file:///home/me/page.html", "page.html", false, "page.html", "file:///home/me/page.html"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto t = AddressPillText::forAddress(c.url, c.title, true);
        EXPECT_EQ(t.insecure, c.insecure);
        EXPECT_EQ(t.siteText, c.site);
        EXPECT_EQ(t.shortURL, c.shortURL);
        EXPECT_EQ(t.tooltip, std::string(c.url) + "\nClick to edit (Ctrl+L)");
    }
}

TEST(AddressPillText, without_an_address_offers_search)
{
    auto none = AddressPillText::forTab(nullptr);
    EXPECT_EQ(none.accessibleLabel, "Search or enter address");
    EXPECT_EQ(none.tooltip, "Search or enter address (Ctrl+L)");

    // The tooltip is the same as for the null tab, but the accessible label is not.
    auto empty = AddressPillText::forAddress("", "", true);
    EXPECT_EQ(empty.accessibleLabel, "Address: ");
    EXPECT_EQ(empty.tooltip, "Search or enter address (Ctrl+L)");
}

} // namespace
} // namespace vimek
