/*
 * Runs the two imports, importOtherBrowserBookmarks for a Chromium-style browser and bringArcOver
 * for Arc, against a home folder made of files the test has just written. The fixture supplies
 * that folder, the profile writer and the pin counter. A test reads the result from three places:
 * the toast on the Browser, the spaces and tabs, and the Bookmarks library. Imports are repeated
 * on the same Browser, so state left by one run is what the next has to recognise.
 */
#include "../model/BrowserFixture.h"
#include "../library/LibraryTestSupport.h"

#include "app/OtherBrowserImport.h"
#include "library/ArcSidebar.h"
#include "library/Bookmarks.h"

#include <nlohmann/json.hpp>

namespace vimek::test {
namespace {

class OtherBrowserImport : public BrowserFixture {
protected:
    std::filesystem::path home() const { return dir.path() / "home"; }

    void writeHomeFile(const std::filesystem::path& relative, const std::string& text) const
    {
        // An ofstream doesn't create missing folders and fails without a word, so the parents have
        // to be there first.
        std::filesystem::create_directories((home() / relative).parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before an
        // import reads it. An earlier file at the same path is replaced.
        std::ofstream(home() / relative) << text;
    }

    // A Chromium profile whose bar holds `count` links.
    void writeChromeProfile(const std::string& profile, int count, int first = 0) const
    {
        // Numbers run from first to first + count - 1: (150, 100) writes sites 100 to 249, which
        // shares 100 to 149 with a profile of (150, 0).
        nlohmann::json children = nlohmann::json::array();
        for (int i = first; i < first + count; ++i)
            children.push_back({{"type", "url"}, {"name", "Site " + std::to_string(i)},
                {"url", "https://site" + std::to_string(i) + ".example/"}});
        // nlohmann reads a braced list of name and value pairs as an object, hence the doubled
        // braces at each level.
        nlohmann::json file = {{"roots", {{"bookmark_bar", {{"children", children}}}}}};
        writeHomeFile(".config/chromium/" + profile + "/Bookmarks", file.dump());
    }

    static const ImportableBrowser& chromium()
    {
        for (auto& b : importableBrowsers())
            if (b.name == "Chromium")
                return b;
        throw std::runtime_error("no Chromium row");
    }

    // Adds up the pins of all spaces with this name, so a second import that made another
    // "Chromium" space with pins would raise the count.
    static size_t pinsIn(const Browser& b, const std::string& spaceName)
    {
        size_t n = 0;
        for (auto& space : b.spaces())
            if (space.name == spaceName)
                for (auto& t : b.tabs())
                    n += t->record().space == space.id && t->record().pinned ? 1 : 0;
        return n;
    }

    test::AlertLog log;
};

// The profiles hold 300 links, 250 of them different. The bookmarks folder takes all 250, while
// the space stops at 200 pins.
TEST_F(OtherBrowserImport, ChromiumBookmarksBecomeAFolderAndAtMostTwoHundredPinsOnce)
{
    writeChromeProfile("Default", 150);
    // The second profile repeats fifty of the first's links, which count once.
    writeChromeProfile("Profile 1", 150, 100);
    Bookmarks bookmarks(dir / "bookmarks.json", &log.alerts);
    test::waitForLoad(bookmarks);
    auto b = open();

    importOtherBrowserBookmarks(*b, chromium(), bookmarks, home());
    EXPECT_EQ(b->toast(), "Brought over 200 bookmarks from Chromium as pins. 50 repeated bookmarks were left out.");
    EXPECT_EQ(pinsIn(*b, "Chromium"), 200u);
    EXPECT_EQ(b->spaces().back().icon, "bookmark");
    ASSERT_EQ(bookmarks.items().size(), 1u);
    EXPECT_EQ(bookmarks.items()[0].title, "Chromium");
    EXPECT_EQ(bookmarks.items()[0].children->size(), 250u);
    auto spaces = b->spaces().size();

    // The same files are read again. Neither the 50 links left without a pin nor the existing
    // folder may count as something new.
    auto again = importOtherBrowserBookmarks(*b, chromium(), bookmarks, home());
    EXPECT_EQ(b->toast(), "Everything from Chromium is already here.");
    EXPECT_TRUE(again.upToDate) << "nothing new is no failure";
    EXPECT_EQ(pinsIn(*b, "Chromium"), 200u);
    EXPECT_EQ(b->spaces().size(), spaces);
    EXPECT_EQ(bookmarks.items().size(), 1u) << "the earlier import's folder is replaced";
}

TEST_F(OtherBrowserImport, ABrowserWithoutBookmarksMakesNothingAndSaysWhy)
{
    Bookmarks bookmarks(dir / "bookmarks.json", &log.alerts);
    test::waitForLoad(bookmarks);
    auto b = open();
    auto spaces = b->spaces().size();
    auto file = home() / ".config/chromium/Default/Bookmarks";
    // The last case needs the json delimiter, because its text contains a bracket followed by a
    // quote, which would end a plain raw string early.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"roots":{"bookmark_bar":{"children":[]}}})", "Chromium has no bookmarks on this computer."},
        {"{damaged", "Couldn't read the bookmarks of Chromium. Couldn't read " + file.string()
                + ". The bookmarks file isn't valid JSON."},
        {R"json({"roots":{"bookmark_bar":{"children":[{"type":"url","url":"javascript:void(0)"}]}}})json",
            "Chromium has no bookmarks that can be brought over. 1 bookmark that isn't a web address was left out."},
    };
    for (const auto& [text, told] : cases) {
        // Each round overwrites the same file and shares one Browser and one library, so the
        // checks after the loop cover all three cases.
        writeHomeFile(".config/chromium/Default/Bookmarks", text);
        auto outcome = importOtherBrowserBookmarks(*b, chromium(), bookmarks, home());
        EXPECT_EQ(b->toast(), told);
        EXPECT_FALSE(outcome.broughtOver) << told;
    }
    EXPECT_EQ(b->spaces().size(), spaces);
    EXPECT_TRUE(bookmarks.items().empty());
}

TEST_F(OtherBrowserImport, BookmarksThatCannotBeSavedAreSaidSo)
{
    writeChromeProfile("Default", 2);
    // A folder stands where the bookmarks file belongs, so it can't be read as a file. Its name
    // has 250 + 5 = 255 bytes, the usual limit for one name on Linux, so a longer name built from
    // it can't be created either.
    auto unreadable = dir / (std::string(250, 'n') + ".json");
    std::filesystem::create_directories(unreadable);
    Bookmarks bookmarks(unreadable, &log.alerts);
    bookmarks.finishLoading();
    auto b = open();
    importOtherBrowserBookmarks(*b, chromium(), bookmarks, home());
    // The pins are made and counted even though the library part fails, and one toast reports
    // both.
    EXPECT_EQ(b->toast(), "Brought over 2 bookmarks from Chromium as pins. Your bookmarks couldn't be read, so they "
                          "weren't saved.");
    EXPECT_TRUE(bookmarks.items().empty());
}

TEST_F(OtherBrowserImport, ArcIsBroughtOverOnceIntoSpacesMatchedByName)
{
    auto b = open();
    EXPECT_FALSE(b->spaces().empty());
    bringArcOver(*b, home());
    EXPECT_EQ(b->toast(), "Arc isn't installed for this user, so there's nothing to bring over.");

    // Valid JSON of the wrong shape: the file exists, so the answer is the shape error and not
    // that Arc is missing.
    writeHomeFile(arcSidebarPath, "[]");
    bringArcOver(*b, home());
    EXPECT_EQ(b->toast(), arcShapeError);

    std::string existing = b->spaces().front().name;
    // A pin whose address is open as an ordinary tab of the matching space is skipped.
    b->openTab(b->makeTab(record(b->spaces().front().id, "https://open.example/")));
    auto item = [](const std::string& id, const std::string& url) {
        return R"({"id": ")" + id + R"(", "data": {"tab": {"savedURL": ")" + url + R"("}}})";
    };
    // containerIDs alternates a label with the id of the item whose childrenIds list the tabs.
    // Pinned P1 holds a and o, unpinned U1 holds b, and U2 holds c. With o skipped, that leaves 1
    // pin and 2 tabs.
    writeHomeFile(arcSidebarPath,
        R"({"sidebar": {"containers": [{"spaces": [
            {"title": ")" + existing + R"(", "containerIDs": ["pinned", "P1", "unpinned", "U1"]},
            {"title": "Reading", "containerIDs": ["unpinned", "U2"]}],
         "items": [{"id": "P1", "childrenIds": ["a", "o"]}, {"id": "U1", "childrenIds": ["b"]},
                   {"id": "U2", "childrenIds": ["c"]},)"
            + item("a", "https://a.example/") + "," + item("o", "https://open.example/") + ","
            + item("b", "https://b.example/") + "," + item("c", "https://c.example/") + "]}]}}");
    auto before = b->spaces().size();
    bringArcOver(*b, home());
    EXPECT_EQ(b->toast(), "Brought over 2 spaces, 1 pin and 2 tabs from Arc.");
    // The toast counts 2 spaces, but the first is matched by name to one already there, so just
    // "Reading" is added.
    ASSERT_EQ(b->spaces().size(), before + 1);
    EXPECT_EQ(b->spaces().back().name, "Reading");
    // The JSON gives no colour or icon for this space, so both values are filled in by the
    // program.
    EXPECT_EQ(b->spaces().back().color, "#D8E4F4");
    EXPECT_EQ(b->spaces().back().icon, "briefcase");

    EXPECT_TRUE(bringArcOver(*b, home()).upToDate);
    EXPECT_EQ(b->toast(), "Everything from Arc is already here.");
    EXPECT_EQ(b->spaces().size(), before + 1);
}

} // namespace
} // namespace vimek::test
