/*
 * Checks over a table which cookie or data records websiteDataBelongsToSite counts as a host's
 * own.
 */
#include "tab/WebsiteDataStore.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(WebsiteDataSite, ARecordBelongsToTheSiteItsParentsAndItsSubdomains)
{
    // Names match by whole labels, ignoring case: "cdn.shop.test" belongs to "shop.test", while
    // "othershop.test" merely ends in the same letters. An empty name on either side belongs to
    // nothing.
    struct {
        const char* record;
        const char* host;
        bool belongs;
    } const cases[] = {
        {"shop.test", "shop.test", true},
        {"www.Shop.test", "shop.test", true},
        {"test", "shop.test", true}, // a parent domain's record
        {"cdn.shop.test", "shop.test", true},
        {"othershop.test", "shop.test", false},
        {"shop.test.evil", "shop.test", false},
        {"", "shop.test", false},
        {"shop.test", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(websiteDataBelongsToSite(c.record, c.host), c.belongs) << c.record << " / " << c.host;
}
