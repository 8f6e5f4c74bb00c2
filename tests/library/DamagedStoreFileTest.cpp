/*
 * Runs the same damage checks over three stores: bookmarks, history and reading list. storeKinds
 * describes each one by its file names, a sample with one bad record, and a function that opens
 * the store, makes a change, waits for the write and closes it again. The tests put a bad file in
 * place, call that function, and look at what lies in the directory and which messages were shown.
 * A bad file must end up whole under another name, or stay where it is untouched, and the user
 * must be told once.
 */
#include "LibraryTestSupport.h"
#include "DeepInput.h"
#include "TempDir.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/ReadingList.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vimek;

namespace {

namespace fs = std::filesystem;

// One store, opened on a file: it reports how many items it loaded, makes one change and
// waits until that change has reached the disk (or was held back).
struct StoreKind {
    const char* name;
    const char* fileName;
    const char* damagedName;
    // Valid JSON with a good record followed by one that lacks a needed member: the title, the
    // visit count or the read flag.
    std::string oneBadEntry;
    // Returns the number of items loaded, counted before the change is made. The store is local to
    // the call, so it is closed when the call returns and the next call acts as a new run.
    std::function<size_t(const fs::path&, ManualTimeSource&, StoreAlerts&)> openAndChange;
};

const std::vector<StoreKind>& storeKinds()
{
    // Built on the first call and kept, so the references handed out stay good for the whole run.
    static const std::vector<StoreKind> kinds = {
        {"bookmarks", "bookmarks.json", "bookmarks.damaged.json",
         R"([{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"Good","url":"https://a.example/"},)"
         R"({"id":"1C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","url":"https://no-title.example/"}])",
         [](const fs::path& file, ManualTimeSource&, StoreAlerts& alerts) {
             Bookmarks store(file, &alerts);
             test::waitForLoad(store);
             // Has to come before the add, or the new bookmark would be counted as loaded.
             size_t loaded = store.items().size();
             store.add("https://new.example/", "New");
             store.flush();
             return loaded;
         }},
        {"history", "history.json", "history.damaged.json",
         R"({"https://a.example/":{"url":"https://a.example/","title":"Good","visits":3,"last":1},)"
         R"("https://b.example/":{"url":"https://b.example/","title":"No visits","last":1}})",
         [](const fs::path& file, ManualTimeSource& time, StoreAlerts& alerts) {
             History history(file, time, &alerts);
             test::waitForLoad(history);
             size_t loaded = history.size();
             history.recordVisit("https://new.example/", "New", WindowKind::Ordinary);
             // The manual clock moves when told to, so it is put forward by the save delay to make
             // the visit's write due before the flush.
             time.advance(History::saveDelay);
             history.flush();
             return loaded;
         }},
        {"reading list", "reading-list.json", "reading-list.damaged.json",
         R"([{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","url":"https://a.example/","title":"Good","added":1,"read":false},)"
         R"({"id":"1C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","url":"https://b.example/","title":"No flag","added":1}])",
         [](const fs::path& file, ManualTimeSource& time, StoreAlerts& alerts) {
             ReadingList list(file, time, &alerts);
             test::waitForLoad(list);
             size_t loaded = list.items().size();
             list.add("https://new.example/", "New");
             list.flush();
             return loaded;
         }},
    };
    return kinds;
}

// The log and the directory are shared by all the kinds a test loops over, so the loops clear the
// messages and the copies of the previous round themselves.
struct DamagedStoreFile : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    test::AlertLog log;
};

} // namespace

TEST_F(DamagedStoreFile, BadFileIsSetAsideAndTheUserToldOnce)
{
    for (const auto& kind : storeKinds()) {
        SCOPED_TRACE(kind.name);
        // Three sorts of damage: a bad record in sound JSON, JSON cut off in the middle, and a
        // file with nothing in it.
        const std::string contents[] = {kind.oneBadEntry, "[{\"id\": tru", ""};
        for (const auto& bad : contents) {
            log.shown.clear();
            // A copy left from the previous round would push this one to a numbered name, and the
            // checks below look for the plain one.
            fs::remove(dir / kind.damagedName);
            dir.write(kind.fileName, bad);
            // Zero, although the first sample has a good record: one bad record sets the whole
            // file aside instead of loading the rest.
            EXPECT_EQ(kind.openAndChange(dir / kind.fileName, time, log.alerts), 0u);
            EXPECT_EQ(dir.read(kind.damagedName), bad) << "the user's file was not kept";
            auto fresh = test::fileText(dir / kind.fileName);
            EXPECT_NE(fresh.find("https://new.example/"), std::string::npos) << "the change was not saved";
            ASSERT_EQ(log.shown.size(), 1u);
            EXPECT_NE(log.shown[0].find(kind.damagedName), std::string::npos) << log.shown[0];

            // The next run reads the fresh file and says nothing.
            log.shown.clear();
            // The one item is the change made by the first run, so the fresh file is a normal one.
            // The damaged copy must come through this run unchanged as well.
            EXPECT_EQ(kind.openAndChange(dir / kind.fileName, time, log.alerts), 1u);
            EXPECT_TRUE(log.shown.empty());
            EXPECT_EQ(dir.read(kind.damagedName), bad);
        }
    }
}

TEST_F(DamagedStoreFile, FileNestedDeeperThanAnyRealOneIsSetAside)
{
    // Deep enough that reading, copying or writing it back recursively would overflow the
    // stack; each kind gets the nesting where its records would carry it.
    std::string folders;
    // Each round opens an object and an array, so 3,000 folders make 6,000 levels of JSON. The
    // second loop closes them in step, which keeps the text well formed: its depth is the one
    // thing wrong with it.
    for (int i = 0; i < 3000; ++i)
        folders += R"({"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"f","children":[)";
    for (int i = 0; i < 3000; ++i)
        folders += "]}";
    // The keys must match the names in storeKinds, as `at` throws for a name it doesn't find.
    // History and reading list records hold no lists of their own, so their nesting sits in an
    // extra member "x".
    const std::map<std::string, std::string> deep = {
        {"bookmarks", "[" + folders + "]"},
        {"history", R"({"https://a.example/":{"url":"https://a.example/","title":"t","visits":1,"last":1,"x":)"
                        + test::nestedArrays(100000) + "}}"},
        {"reading list", R"([{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","url":"https://a.example/","title":"t",)"
                             R"("added":1,"read":false,"x":)" + test::nestedArrays(100000) + "}]"},
    };
    for (const auto& kind : storeKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string& bad = deep.at(kind.name);
        log.shown.clear();
        dir.write(kind.fileName, bad);
        EXPECT_EQ(kind.openAndChange(dir / kind.fileName, time, log.alerts), 0u);
        EXPECT_EQ(dir.read(kind.damagedName), bad);
        EXPECT_EQ(log.shown.size(), 1u);
        fs::remove(dir / kind.damagedName);
    }
}

TEST_F(DamagedStoreFile, EveryBadRunKeepsItsOwnCopy)
{
    for (const auto& kind : storeKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string stem = fs::path(kind.fileName).stem().string();
        const std::string runs[] = {"[{\"first\": tru", "[{\"second\": tru", "{\"third"};
        for (std::size_t run = 0; run < std::size(runs); ++run) {
            log.shown.clear();
            // Replaces the fresh file the previous run left behind, so each run starts from damage
            // of its own.
            dir.write(kind.fileName, runs[run]);
            EXPECT_EQ(kind.openAndChange(dir / kind.fileName, time, log.alerts), 0u);
            // The first copy has no number and the second is number 2: runs 0, 1 and 2 give
            // ".damaged.json", ".damaged-2.json" and ".damaged-3.json".
            const std::string copy = stem + (run == 0 ? ".damaged.json" : ".damaged-" + std::to_string(run + 1) + ".json");
            ASSERT_EQ(log.shown.size(), 1u);
            // The quotation marks are part of the search, so the message has to give the exact
            // file name.
            EXPECT_NE(log.shown[0].find("“" + copy + "”"), std::string::npos) << log.shown[0];
        }
        // Read after the last run, to show that later copies didn't replace earlier ones.
        EXPECT_EQ(dir.read(kind.damagedName), runs[0]);
        EXPECT_EQ(dir.read(stem + ".damaged-2.json"), runs[1]);
        EXPECT_EQ(dir.read(stem + ".damaged-3.json"), runs[2]);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with(stem + "."))
                fs::remove(entry.path());
    }
}

TEST_F(DamagedStoreFile, UnreadableFileIsSetAsideToo)
{
    for (const auto& kind : storeKinds()) {
        SCOPED_TRACE(kind.name);
        log.shown.clear();
        // A folder in the file's place exists but cannot be read as a file.
        fs::create_directories(dir / kind.fileName);
        dir.write(std::string(kind.fileName) + "/keep", "user data");
        EXPECT_EQ(kind.openAndChange(dir / kind.fileName, time, log.alerts), 0u);
        // The folder was moved as a whole: what was inside it is now found under the damaged name.
        EXPECT_EQ(dir.read(std::string(kind.damagedName) + "/keep"), "user data");
        EXPECT_NE(test::fileText(dir / kind.fileName).find("https://new.example/"), std::string::npos)
            << "the store did not start afresh";
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_NE(log.shown[0].find(kind.damagedName), std::string::npos) << log.shown[0];
        // Needs remove_all, because plain remove fails on a folder that isn't empty.
        fs::remove_all(dir / kind.damagedName);
    }
}

TEST_F(DamagedStoreFile, UnreadableFileThatCannotBeMovedIsNeverWrittenOver)
{
    for (const auto& kind : storeKinds()) {
        SCOPED_TRACE(kind.name);
        log.shown.clear();
        // A name so long that no longer name beside it is allowed, so it cannot be moved.
        const std::string name = std::string(250, 'n') + ".json";
        fs::create_directories(dir / name);
        dir.write(name + "/keep", "user data");
        // The store still opens, empty, and takes the change in memory; the change just doesn't
        // reach the disk.
        EXPECT_EQ(kind.openAndChange(dir / name, time, log.alerts), 0u);
        EXPECT_EQ(dir.read(name + "/keep"), "user data");
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_NE(log.shown[0].find("won't be saved"), std::string::npos) << log.shown[0];
        // Counts what begins with the long run of letters. One entry means that the folder is
        // still there and that no copy or half-made file was left beside it.
        size_t entries = 0;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            entries += entry.path().filename().string().starts_with(std::string(250, 'n')) ? 1 : 0;
        EXPECT_EQ(entries, 1u);
        fs::remove_all(dir / name);
    }
}

// A first start is no damage: nothing is loaded, the change creates the file, and no message
// appears. The log isn't cleared between kinds, so the single check at the end covers them all.
TEST_F(DamagedStoreFile, MissingFileStartsEmptyWithoutAMessage)
{
    for (const auto& kind : storeKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.openAndChange(dir / kind.fileName, time, log.alerts), 0u);
        EXPECT_TRUE(fs::exists(dir / kind.fileName));
    }
    EXPECT_TRUE(log.shown.empty());
}

// Messages reported before a handler is set are kept and handed over in order when one is. "third"
// then goes straight through. The second handler gets nothing, or an entry starting with "again"
// would appear.
TEST(StoreAlerts, MessagesWaitForTheWindowAndAreShownOnce)
{
    StoreAlerts alerts;
    alerts.report("first");
    alerts.report("second");
    std::vector<std::string> shown;
    alerts.setHandler([&](const std::string& message) { shown.push_back(message); });
    alerts.report("third");
    alerts.setHandler([&](const std::string& message) { shown.push_back("again " + message); });
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(alerts.waiting().empty());
}
