/*
 * Checks which addresses usesRestrictedPort refuses, from a single table.
 */
#include "tab/RestrictedPorts.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(RestrictedPorts, only_web_addresses_on_other_services_ports)
{
    // Scheme and port both count: port 21 passes under ftp because only http and https are judged.
    // An address without a port, or text that is no address, is not restricted.
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:25/", true},
        {"https://mail.example:587/send", true},
        {"http://example.com:1/", true},
        {"http://example.com:10080", true},
        {"http://example.com/", false},
        {"http://example.com:8080/", false},
        {"https://example.com:443/", false},
        {"ftp://example.com:21/", false},
        {"not an address", false},
        {"", false},
    };
    for (const auto& [url, restricted] : cases)
        EXPECT_EQ(usesRestrictedPort(url), restricted) << url;
}
