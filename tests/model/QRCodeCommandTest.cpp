/*
 * The window turns the current tab's address into a QR code and holds it until it is dismissed;
 * without a tab nothing is shown, and an address that does not fit gives a toast instead.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class QRCodeCommand : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
    Tab& add(const std::string& url)
    {
        Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), url)));
        b->selectTab(t);
        return t;
    }
};

TEST_F(QRCodeCommand, the_sheet_shows_the_current_address_until_dismissed)
{
    b->showQRCode(); // no tab: nothing
    EXPECT_FALSE(b->qr());
    add("https://example.com/page");
    b->showQRCode();
    ASSERT_TRUE(b->qr());
    // The code is compared with a fresh encoding of the full address, so a shortened one would
    // fail.
    EXPECT_EQ(*b->qr(), *QRCode::encode("https://example.com/page"));
    b->dismissQRCode();
    EXPECT_FALSE(b->qr());
}

TEST_F(QRCodeCommand, an_address_too_long_for_a_code_says_so)
{
    // The part before the x's is 23 characters long, so the address exceeds the limit by exactly
    // that much.
    add("https://example.com/?q=" + std::string(QRCode::capacityAtLevelM, 'x'));
    b->showQRCode();
    EXPECT_FALSE(b->qr());
    EXPECT_EQ(b->toast(), "This address is too long for a QR code.");
}
