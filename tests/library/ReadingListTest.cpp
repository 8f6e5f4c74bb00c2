/*
 * Runs the reading list on a real file in a temporary directory and checks its order, unread
 * count, marking by address, change signal and stored JSON. The fixture supplies the directory, a
 * clock moved by hand and the alert log, and open() turns the main loop until the file has been
 * taken in. Writing is handed to a worker, so each look at the file comes after flush().
 */
#include "LibraryTestSupport.h"
#include "TempDir.h"

#include "library/ReadingList.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

struct ReadingListFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    test::AlertLog log;

    std::filesystem::path file() const { return dir / "reading-list.json"; }
    // A list whose file has been read, as the running browser has it once started.
    std::unique_ptr<ReadingList> open()
    {
        auto list = std::make_unique<ReadingList>(file(), time, &log.alerts);
        test::waitForLoad(*list);
        return list;
    }
};

} // namespace

TEST_F(ReadingListFixture, NewestFirstWithReadFlagsAndCounts)
{
    auto list = open();
    list->add("https://a.example/", "A");
    time.advance(5);
    // An empty title is replaced by the address, which is what items()[1].title shows below.
    list->add("https://b.example/", "");
    list->add("https://c.example/", "C");
    ASSERT_EQ(list->items().size(), 3u);
    EXPECT_EQ(list->items()[0].url, "https://c.example/");
    EXPECT_EQ(list->items()[1].title, "https://b.example/");
    // Index 2 is "A", added before the clock moved by 5, so its stamp lies 5 seconds behind now.
    EXPECT_EQ(list->items()[2].added, time.now().plus(-5));
    EXPECT_TRUE(list->contains("https://a.example/"));
    // Addresses are compared as exact text: without the final slash it is another address.
    EXPECT_FALSE(list->contains("https://a.example"));

    list->setRead(list->items()[0].id, true);
    EXPECT_EQ(list->unread(), 2);
    list->remove(list->items()[1].id);
    EXPECT_EQ(list->items().size(), 2u);
    EXPECT_EQ(list->unread(), 1);
}

TEST_F(ReadingListFixture, MarkReadByURLPassesOverItemsAlreadyRead)
{
    auto list = open();
    list->add("https://same.example/", "Older");
    list->add("https://same.example/", "Newer");
    list->markReadByURL("https://same.example/");
    // One call marks one item. The newest comes first, so "Newer" at index 0 is marked now and
    // "Older" by the second call.
    EXPECT_TRUE(list->items()[0].read);
    EXPECT_FALSE(list->items()[1].read);
    list->markReadByURL("https://same.example/");
    EXPECT_TRUE(list->items()[1].read);
    EXPECT_EQ(list->unread(), 0);
}

TEST_F(ReadingListFixture, UnknownIdWritesNothing)
{
    auto list = open();
    list->add("https://a.example/", "A");
    list->flush();
    // With the file gone, a save by the calls below would show by creating it again.
    std::filesystem::remove(file());
    int changes = 0;
    list->itemsChanged().connect([&] { ++changes; });
    list->setRead(Uuid::random(), true);
    list->markReadByURL("https://none.example/");
    list->flush();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(ReadingListFixture, FileRoundTripKeepsEveryField)
{
    {
        auto list = open();
        // The half second shows that the date is stored with its fraction.
        time.setNow(Date{712345678.5});
        list->add("https://a.example/", "Ä title");
        list->setRead(list->items()[0].id, true);
        list->flush();
    }
    auto document = test::fileJson(file());
    ASSERT_EQ(document.size(), 1u);
    EXPECT_EQ(document[0].size(), 5u);
    EXPECT_EQ(document[0]["read"], true);
    EXPECT_DOUBLE_EQ(document[0]["added"].get<double>(), 712345678.5);
    std::string id = document[0]["id"];
    EXPECT_EQ(id, Uuid::parse(id)->string()) << "ids are written in upper case";

    auto reopened = open();
    ASSERT_EQ(reopened->items().size(), 1u);
    EXPECT_EQ(reopened->items()[0].title, "Ä title");
    EXPECT_EQ(reopened->items()[0].added, Date{712345678.5});
    EXPECT_TRUE(reopened->items()[0].read);
}
