/*
 * Table tests for the functions that get a host out of an address, for showing and as a key, and
 * for the one that tells whether a host belongs to a domain.
 */
#include "platform/HostNames.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(HostNames, display_host_and_site_key)
{
    struct Case {
        const char* address;
        const char* display;
        const char* key;
    };
    const Case cases[] = {
        {"https://www.example.com/path", "example.com", "example.com"},
        {"https://WWW.Example.com/", "WWW.Example.com", "example.com"},
        {"https://www.www.example.com", "www.example.com", "example.com"},
        {"https://Sub.Example.COM:8080/x?y#z", "Sub.Example.COM", "sub.example.com"},
        {"https://user@host.example/", "host.example", "host.example"},
        {"about:blank", "", ""},
        {"https://a b.com/", "", ""},
        {"hello world", "", ""},
        {"example.com", "", ""},
        {"", "", ""},
        {"file:///tmp/x", "", ""},
        {"http://[::1]:8080/", "::1", "::1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayHost(c.address), c.display) << c.address;
        EXPECT_EQ(siteKey(c.address), c.key) << c.address;
    }
}

TEST(HostNames, HostInDomain)
{
    struct Case {
        std::string host, domain;
        bool in;
    };
    // A match must begin at a dot: "m.YouTube.com" is in "youtube.com", "notyoutube.com" is not.
    // An empty domain contains nothing.
    const std::vector<Case> cases = {
        {"youtube.com", "youtube.com", true},
        {"m.YouTube.com", "youtube.com", true},
        {"notyoutube.com", "youtube.com", false},
        {"youtube.com.evil.test", "youtube.com", false},
        {"com", "youtube.com", false},
        {"youtube.com", "", false},
        {"127.0.0.1", "127.0.0.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostInDomain(c.host, c.domain), c.in) << c.host << " in " << c.domain;
}
