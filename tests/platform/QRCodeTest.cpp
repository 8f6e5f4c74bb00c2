/*
 * Encodes payloads around the capacity limit and checks the shape of the resulting symbol, then
 * that equal payloads give equal codes and different ones don't.
 */
#include "platform/QRCode.h"

#include <gtest/gtest.h>

#include <string>

using namespace vimek;

TEST(QRCode, holds_addresses_up_to_the_capacity_of_level_m)
{
    struct Case {
        const char* name;
        std::string payload;
        bool encoded;
    };
    // The capacity is tried from both sides: exactly full must encode and one byte more must not.
    // An empty payload gives no code either.
    const Case cases[] = {
        {"empty", "", false},
        {"short address", "https://example.com/", true},
        {"non-ASCII address", "https://例え.jp/パス?q=ü", true},
        {"at capacity", std::string(QRCode::capacityAtLevelM, 'a'), true},
        {"one byte over", std::string(QRCode::capacityAtLevelM + 1, 'a'), false},
    };
    for (const Case& c : cases) {
        auto code = QRCode::encode(c.payload);
        EXPECT_EQ(code.has_value(), c.encoded) << c.name;
        if (!code)
            continue;
        // A symbol of version v is 17 + 4v modules wide, v from 1 to 40.
        EXPECT_EQ((code->size - 17) % 4, 0) << c.name;
        // Version 1 is 17 + 4 = 21 modules wide and version 40 is 17 + 160 = 177.
        EXPECT_GE(code->size, 21) << c.name;
        EXPECT_LE(code->size, 177) << c.name;
        // The grid has no light margin, since its first module already belongs to the finder
        // pattern; whoever draws the code has to add one.
        EXPECT_EQ(code->modules.size(), static_cast<size_t>(code->size * code->size)) << c.name;
        // The finder pattern's corner module is dark, its ring inside light.
        EXPECT_TRUE(code->dark(0, 0)) << c.name;
        EXPECT_FALSE(code->dark(1, 1)) << c.name;
    }
    EXPECT_EQ(QRCode::encode("https://example.com/"), QRCode::encode("https://example.com/"));
    EXPECT_NE(QRCode::encode("https://example.com/a"), QRCode::encode("https://example.com/b"));
}
