/*
 * Drives the downloads manager from the arrival of a download to its end, with a fake engine, a
 * clock moved by hand and hooks that record what they are told. A test usually calls make, then
 * track for an id, then decideDestination, and last finish, fail or cancel with that id. The
 * stored list is read when the manager is made, so files it should find must be written before.
 * Results are checked in the items in memory, the fake engine, the toasts and the JSON file.
 */
#include "FakeEngineDownload.h"
#include "TempDir.h"

#include "downloads/Downloads.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

using namespace vimek;
using vimek::test::FakeDownload;

namespace {

namespace fs = std::filesystem;

struct DownloadsManager : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    std::vector<std::string> toasts;
    std::vector<std::pair<std::string, DownloadPrivacy>> started;
    std::vector<fs::path> finished;
    // The answer startDownload gives; false plays the case in which no download can be started.
    bool canStart = true;
    bool ask = false;
    // Holds the answer callback of the latest save question, so a test can reply as the user
    // would, after decideDestination has returned. A new question replaces it.
    std::function<void(std::optional<fs::path>)> pendingChoice;
    // Built from dir, so it must be declared after it. Nothing creates the folder here; the
    // manager has to.
    fs::path folder = dir / "Downloads";

    // The hooks capture the fixture and read its fields when called, so a test can change folder,
    // ask or canStart after the manager exists. The manager must not outlive the fixture.
    std::unique_ptr<Downloads> make()
    {
        DownloadsHooks hooks;
        hooks.time = &time;
        hooks.downloadsFolder = [this] { return folder; };
        hooks.toast = [this](const std::string& t) { toasts.push_back(t); };
        hooks.askWhereToSave = [this] { return ask; };
        hooks.chooseDestination = [this](const std::string&, const fs::path&, std::function<void(std::optional<fs::path>)> answer) {
            pendingChoice = std::move(answer);
        };
        // Only records the request. No new download is tracked in answer, so after a retry the
        // list shows just what the manager itself did.
        hooks.startDownload = [this](const std::string& url, DownloadPrivacy privacy) {
            started.emplace_back(url, privacy);
            return canStart;
        };
        hooks.fileFinished = [this](const fs::path& p, const std::optional<std::string>&, DownloadPrivacy) {
            finished.push_back(p);
        };
        return std::make_unique<Downloads>(DownloadsFile(dir / "downloads.json"), std::move(hooks));
    }

    // The test keeps its own shared pointer, so it can still look at the engine after the manager
    // has let go of it.
    std::shared_ptr<FakeDownload> fake(const std::string& url)
    {
        auto d = std::make_shared<FakeDownload>();
        d->address = url;
        return d;
    }

    // Reads the file anew on each call; a missing or broken file makes the parser throw and fails
    // the test.
    nlohmann::json stored() { return nlohmann::json::parse(dir.read("downloads.json")); }
    // A stored list of 250, more than the file keeps, newest first, the fourth still running.
    static nlohmann::json beyondTheLimit()
    {
        nlohmann::json list = nlohmann::json::array();
        for (int n = 0; n < 250; ++n) {
            // Room for the 36 characters of a UUID and the closing null. The twelve-digit last
            // group holds n, which makes each id different.
            char id[37];
            std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
            // Dates fall from 1000 to 751, in line with the order of the list. No entry has a
            // source.
            list.push_back({{"id", id}, {"name", "f" + std::to_string(n)}, {"state", n == 3 ? "running" : "done"},
                {"date", 1000 - n}, {"note", ""}});
        }
        return list;
    }
};

TEST_F(DownloadsManager, ADownloadRunsIntoAFreeNameAndFinishes)
{
    auto downloads = make();
    fs::create_directories(folder);
    std::ofstream(folder / "report.pdf") << "old";
    auto engine = fake("http://127.0.0.1:1/get?x");
    Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
    ASSERT_EQ(downloads->items().size(), 1u);
    // Until the engine suggests a name, the item is called after the last path part of its
    // address, without the query.
    EXPECT_EQ(downloads->items()[0].name, "get");
    EXPECT_EQ(downloads->items()[0].state, DownloadState::Running);

    // "report.pdf" is taken on disk, so the claimed name is "report 2.pdf". The engine, the item
    // and the toast must all use that name and not the suggested one.
    downloads->decideDestination(id, "report.pdf");
    ASSERT_TRUE(engine->destination);
    EXPECT_EQ(engine->destination->filename(), "report 2.pdf");
    EXPECT_EQ(downloads->items()[0].name, "report 2.pdf");
    EXPECT_EQ(toasts.back(), "Downloading report 2.pdf");

    // Moves the clock so that the date set at the end differs from the one at the start.
    time.advance(30);
    downloads->finish(id);
    EXPECT_EQ(downloads->items()[0].state, DownloadState::Done);
    EXPECT_DOUBLE_EQ(downloads->items()[0].date.seconds, time.now().seconds);
    EXPECT_EQ(toasts.back(), "Downloaded report 2.pdf");
    EXPECT_EQ(finished, std::vector<fs::path>{folder / "report 2.pdf"});
    // Read while the manager is still alive, so the file must be up to date once finish returns.
    EXPECT_EQ(stored()[0]["state"], "done");
}

// Both names are decided before either download ends. The first claim has to hold its name while
// nothing has arrived yet.
TEST_F(DownloadsManager, TwoDownloadsOfOneNameAtOnceGetTwoFiles)
{
    auto downloads = make();
    auto a = fake("http://127.0.0.1:1/a.zip");
    auto b = fake("http://127.0.0.1:1/a.zip");
    Uuid ida = downloads->track(a, DownloadPrivacy::Ordinary);
    Uuid idb = downloads->track(b, DownloadPrivacy::Ordinary);
    downloads->decideDestination(ida, "a.zip");
    downloads->decideDestination(idb, "a.zip");
    ASSERT_TRUE(a->destination && b->destination);
    EXPECT_NE(*a->destination, *b->destination);
    EXPECT_TRUE(fs::exists(folder)) << "a missing Downloads folder is made";
    downloads->finish(ida);
    downloads->finish(idb);
    EXPECT_EQ(downloads->items()[0].state, DownloadState::Done);
    EXPECT_EQ(downloads->items()[1].state, DownloadState::Done);
}

TEST_F(DownloadsManager, CancelThenTheEnginesLateFailureChangesNothing)
{
    auto downloads = make();
    auto engine = fake("http://127.0.0.1:1/big.bin");
    Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
    downloads->decideDestination(id, "big.bin");
    // Drops the toast about the start, so an empty list at the end shows that cancelling is
    // silent.
    toasts.clear();
    downloads->cancel(id);
    EXPECT_EQ(engine->cancels, 1);
    EXPECT_FALSE(fs::exists(folder / "big.bin")) << "the claimed empty file goes again";
    // The engine may still report the cancel, or some other failure, after the item has ended.
    // Whatever the code, the state and the empty note must stay.
    downloads->fail(id, cancelledCode, "Cancelled");
    downloads->fail(id, 7, "late");
    EXPECT_EQ(downloads->items()[0].state, DownloadState::Cancelled);
    EXPECT_EQ(downloads->items()[0].note, "");
    EXPECT_TRUE(toasts.empty());
}

TEST_F(DownloadsManager, AFailureIsNotedAndToasted)
{
    auto downloads = make();
    auto engine = fake("http://127.0.0.1:1/big.bin");
    Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
    downloads->decideDestination(id, "big.bin");
    // The message goes unchanged into both the note and the toast. The claimed file is deleted and
    // the progress is gone with the entry.
    downloads->fail(id, 4, "Connection terminated unexpectedly");
    EXPECT_EQ(downloads->items()[0].state, DownloadState::Failed);
    EXPECT_EQ(downloads->items()[0].note, "Connection terminated unexpectedly");
    EXPECT_EQ(toasts.back(), "Download failed: Connection terminated unexpectedly");
    EXPECT_FALSE(fs::exists(folder / "big.bin"));
    EXPECT_FALSE(downloads->progress(id));
}

// The decision rests on what the engine reports, not on the file: 1000 bytes are on disk in each
// case, even where 3000000 are reported and the download counts as done.
TEST_F(DownloadsManager, AFileIsDoneOnlyWhenAllThatWasPromisedArrivedAndNoFailureCameFirst)
{
    struct Case {
        const char* what;
        DownloadProgress arrived;
        bool failedFirst;
        DownloadState state;
    };
    const Case cases[] = {
        {"the whole promised length", {3000000, 3000000}, false, DownloadState::Done},
        {"no length promised", {1020000, 0}, false, DownloadState::Done},
        {"cut short of the promise", {1020000, 3000000}, false, DownloadState::Failed},
        {"a failure, then the engine's finish", {3000000, 3000000}, true, DownloadState::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the name, so each round claims "broken.bin" itself and not a numbered one. The
        // stored list is not removed and grows from round to round, with the newest item first.
        fs::remove_all(folder);
        toasts.clear();
        auto downloads = make();
        auto engine = fake("http://127.0.0.1:1/broken.bin");
        Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
        downloads->decideDestination(id, "broken.bin");
        std::ofstream(folder / "broken.bin") << std::string(1000, 'x');
        engine->sofar = c.arrived;
        // The failure ends the download, so the finish that follows must find nothing left to turn
        // into a success.
        if (c.failedFirst)
            downloads->fail(id, 4, "Connection terminated unexpectedly");
        downloads->finish(id);
        EXPECT_EQ(downloads->items()[0].state, c.state);
        EXPECT_EQ(stored()[0]["state"], downloadStateName(c.state));
        bool done = c.state == DownloadState::Done;
        EXPECT_EQ(fs::exists(folder / "broken.bin"), done) << "a partial file is not left as if whole";
        EXPECT_EQ(toasts.back().starts_with("Downloaded "), done) << toasts.back();
    }
    // The last case failed before its finish, and its own reason must still be the latest toast.
    EXPECT_EQ(toasts.back(), "Download failed: Connection terminated unexpectedly");
}

// The engine's download reports its own end with the id it keeps, and the manager holds the
// last reference to it: the id must still be good after its entry goes (the sanitizer build
// reads freed memory otherwise).
TEST_F(DownloadsManager, AnEndReportedWithTheDownloadsOwnIdIsTakenWhole)
{
    // Keeps the id inside the object the manager owns, so a reference to it dies with the object.
    struct Reporter final : EngineDownload {
        Uuid id;
        DownloadProgress sofar;
        std::optional<std::string> url() const override { return std::string("http://127.0.0.1:1/f.bin"); }
        DownloadProgress progress() const override { return sofar; }
        void setDestination(const std::filesystem::path&) override {}
        void cancel() override {}
    };
    struct Case {
        const char* what;
        DownloadProgress arrived;
        std::function<void(Downloads&, Reporter&)> end;
        DownloadState state;
    };
    const Case cases[] = {
        {"finished", {10, 10}, [](Downloads& d, Reporter& r) { d.finish(r.id); }, DownloadState::Done},
        {"finished short", {4, 10}, [](Downloads& d, Reporter& r) { d.finish(r.id); }, DownloadState::Failed},
        {"failed", {4, 10}, [](Downloads& d, Reporter& r) { d.fail(r.id, 4, "Gone"); }, DownloadState::Failed},
        {"cancelled", {4, 10}, [](Downloads& d, Reporter& r) { d.cancel(r.id); }, DownloadState::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto downloads = make();
        auto engine = std::make_shared<Reporter>();
        engine->sofar = c.arrived;
        // The only shared pointer moves into the manager on the next line. This plain pointer is
        // good until the entry goes, so nothing may use it once the end has been reported.
        Reporter* reporter = engine.get();
        reporter->id = downloads->track(std::move(engine), DownloadPrivacy::Ordinary);
        downloads->decideDestination(reporter->id, "f.bin");
        c.end(*downloads, *reporter);
        ASSERT_FALSE(downloads->items().empty());
        // The rounds share one stored list, so earlier results lie below this one.
        EXPECT_EQ(downloads->items()[0].state, c.state) << "the newest item is the top one";
    }
}

TEST_F(DownloadsManager, ACutShortFileSaysHowMuchArrived)
{
    auto downloads = make();
    auto engine = fake("http://127.0.0.1:1/broken.bin");
    Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
    downloads->decideDestination(id, "broken.bin");
    engine->sofar = {1020000, 3000000};
    downloads->finish(id);
    // 1020000 bytes are 1.02 MB in decimal units, shown with one decimal. A no-break space stands
    // between number and unit.
    EXPECT_EQ(downloads->items()[0].note, "The server stopped sending after 1.0\u00A0MB of 3.0\u00A0MB.");
    EXPECT_EQ(toasts.back(), "Download failed: The server stopped sending after 1.0\u00A0MB of 3.0\u00A0MB.");
    EXPECT_TRUE(downloads->items()[0].canRetry());
}

// The old item goes only once the new request has been accepted. If it is refused, or there is no
// address to ask for, the item stays and a toast says why.
TEST_F(DownloadsManager, RetryStartsAnewAndDropsTheOldItem)
{
    auto downloads = make();
    Uuid id = downloads->track(fake("http://127.0.0.1:1/x.bin"), DownloadPrivacy::Private);
    downloads->fail(id, 4, "dropped");
    // The engine answers the new request with a new download before retry returns.
    Uuid fresh;
    canStart = true;
    downloads->retry(id);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "http://127.0.0.1:1/x.bin");
    EXPECT_EQ(started[0].second, DownloadPrivacy::Private) << "a private download is retried privately";
    EXPECT_FALSE(downloads->item(id));

    Uuid other = downloads->track(fake("http://127.0.0.1:1/y.bin"), DownloadPrivacy::Ordinary);
    downloads->fail(other, 4, "dropped");
    canStart = false;
    downloads->retry(other);
    EXPECT_EQ(toasts.back(), "Open a tab first, then try again.");
    EXPECT_TRUE(downloads->item(other));

    // Without an address there is no path part to take a name from, so the item gets the fallback
    // name.
    auto bare = std::make_shared<FakeDownload>();
    Uuid sourceless = downloads->track(bare, DownloadPrivacy::Ordinary);
    EXPECT_EQ(downloads->item(sourceless)->name, "Download");
    downloads->cancel(sourceless);
    // canStart is still false here, so this toast also shows that the missing address is noticed
    // before a start is tried.
    downloads->retry(sourceless);
    EXPECT_EQ(toasts.back(), "There's no address to download from.");
    EXPECT_TRUE(downloads->item(sourceless));
}

// Dropping the item alone would leave the engine running with nobody to stop it.
TEST_F(DownloadsManager, RemovingARunningItemCancelsItFirst)
{
    auto downloads = make();
    auto engine = fake("http://127.0.0.1:1/x.bin");
    Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
    downloads->decideDestination(id, "x.bin");
    toasts.clear();
    downloads->remove(id);
    EXPECT_EQ(engine->cancels, 1);
    EXPECT_TRUE(downloads->items().empty());
    // The id is no longer known. Late reports for it must be ignored without a toast and without
    // bringing the item back.
    downloads->fail(id, cancelledCode, "Cancelled");
    downloads->finish(id);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(DownloadsManager, ClearFinishedKeepsRunningItemsAndPrivateOnesStayInMemory)
{
    auto downloads = make();
    Uuid running = downloads->track(fake("http://127.0.0.1:1/r"), DownloadPrivacy::Ordinary);
    // A running item alone gives nothing to clear.
    EXPECT_FALSE(downloads->hasFinishedItems());
    Uuid hidden = downloads->track(fake("http://127.0.0.1:1/p"), DownloadPrivacy::Private);
    downloads->fail(hidden, 1, "x");
    EXPECT_TRUE(downloads->hasFinishedItems());
    // The one stored entry is the running item: it is written while it runs, and the private one
    // is skipped even after it has failed.
    EXPECT_EQ(stored().size(), 1u) << "the private item never reaches the file";
    downloads->clearFinished();
    ASSERT_EQ(downloads->items().size(), 1u);
    EXPECT_EQ(downloads->items()[0].id, running);
}

TEST_F(DownloadsManager, DecliningTheSavePanelCancelsWithoutAFile)
{
    // With asking on, decideDestination only puts the question, and the download waits for the
    // answer.
    ask = true;
    auto downloads = make();
    auto engine = fake("http://127.0.0.1:1/a.zip");
    Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
    downloads->decideDestination(id, "a.zip");
    ASSERT_TRUE(pendingChoice);
    toasts.clear();
    // No answer counts as a cancel by the user: the engine is stopped, no name is claimed, and
    // neither a failure nor a toast appears.
    pendingChoice(std::nullopt);
    EXPECT_EQ(engine->cancels, 1);
    EXPECT_EQ(downloads->items()[0].state, DownloadState::Cancelled);
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(fs::exists(folder / "a.zip"));

    auto chosen = fake("http://127.0.0.1:1/b.zip");
    Uuid second = downloads->track(chosen, DownloadPrivacy::Ordinary);
    downloads->decideDestination(second, "b.zip");
    // The chosen path is used as it is, outside the Downloads folder, and its file name is the one
    // shown.
    pendingChoice(dir / "picked.zip");
    EXPECT_EQ(chosen->destination, dir / "picked.zip");
    EXPECT_EQ(toasts.back(), "Downloading picked.zip");
}

TEST_F(DownloadsManager, ADownloadsFolderThatCannotBeMadeFailsTheDownloadWithTheReason)
{
    dir.write("blocker", "a file where the folder should be");
    // A regular file stands in the path, so the folder cannot be created whatever the permissions
    // are.
    folder = dir / "blocker" / "Downloads";
    auto downloads = make();
    auto engine = fake("http://127.0.0.1:1/a.zip");
    Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
    downloads->decideDestination(id, "a.zip");
    // The engine has nowhere to write and must be stopped, but the item counts as failed, not
    // cancelled, so that the reason is kept.
    EXPECT_EQ(engine->cancels, 1);
    EXPECT_FALSE(engine->destination);
    EXPECT_EQ(downloads->items()[0].state, DownloadState::Failed);
    EXPECT_TRUE(downloads->items()[0].note.starts_with("The Downloads folder ")) << downloads->items()[0].note;
    EXPECT_TRUE(toasts.back().starts_with("Download failed: The Downloads folder "));
    // The engine answers that stop with a cancel report of its own, which must not replace the
    // failure.
    downloads->fail(id, cancelledCode, "Cancelled");
    EXPECT_EQ(downloads->items()[0].state, DownloadState::Failed);
}

TEST_F(DownloadsManager, TheListKeepsWhatTheFileKeepsAndAStoredRunningItemIsInterrupted)
{
    dir.write("downloads.json", beyondTheLimit().dump());
    auto downloads = make();
    ASSERT_EQ(downloads->items().size(), DownloadsFile::storedLimit);
    // Of f0 to f249 the first 200 are kept, so the last is f199.
    EXPECT_EQ(downloads->items().back().name, "f199");
    // Refers into the manager's list, so it must not be used after the removal below.
    const auto& interrupted = downloads->items()[3];
    EXPECT_EQ(interrupted.state, DownloadState::Failed);
    EXPECT_EQ(interrupted.note, "Interrupted");
    EXPECT_TRUE(interrupted.canRetry());
    downloads->remove(interrupted.id);
    EXPECT_EQ(downloads->items().size(), DownloadsFile::storedLimit - 1);

    // New downloads push the oldest finished ones out; running ones always stay.
    std::vector<Uuid> running;
    // 199 items and 3 new ones make 202, so the two at the end, f199 and f198, go and f197 becomes
    // the last.
    for (int n = 0; n < 3; ++n)
        running.push_back(downloads->track(fake("http://127.0.0.1:1/new"), DownloadPrivacy::Ordinary));
    EXPECT_EQ(downloads->items().size(), DownloadsFile::storedLimit);
    EXPECT_EQ(downloads->items().back().name, "f197");
    for (const auto& id : running)
        EXPECT_TRUE(downloads->item(id));
}

// What the start writes back is the list as kept (the newest 200, a running item as
// interrupted), and a change made at once still lands after it. A file that already holds
// the list is left as it is: not written and synced again at every start.
TEST_F(DownloadsManager, TheStartWritesTheKeptListBackOnlyWhenTheFileDiffers)
{
    const nlohmann::json many = beyondTheLimit();
    dir.write("downloads.json", many.dump());
    auto downloads = make();
    // Ending the manager before reading makes sure that the write begun at the start has landed.
    downloads.reset();
    auto kept = stored();
    ASSERT_EQ(kept.size(), DownloadsFile::storedLimit);
    EXPECT_EQ(kept[3]["state"], "failed");
    EXPECT_EQ(kept[3]["note"], "Interrupted");

    // Puts the long list back so that the start has something to write again, this time with a
    // removal right behind it. 199 entries at the end show that the start's 200 did not overwrite
    // the change.
    dir.write("downloads.json", many.dump());
    downloads = make();
    downloads->remove(downloads->items()[0].id);
    downloads.reset();
    EXPECT_EQ(stored().size(), DownloadsFile::storedLimit - 1);

    auto before = fs::last_write_time(dir / "downloads.json");
    auto text = dir.read("downloads.json");
    // A file written anew would carry a later time than this one.
    fs::last_write_time(dir / "downloads.json", before - std::chrono::hours(1));
    // Read back instead of computed, because the file system may store times more coarsely.
    auto aged = fs::last_write_time(dir / "downloads.json");
    // Starts and ends a manager in one step, so a write it had begun would be finished before the
    // checks.
    make().reset();
    EXPECT_EQ(fs::last_write_time(dir / "downloads.json"), aged);
    EXPECT_EQ(dir.read("downloads.json"), text);
}

// The first start moves the text aside and says so.
TEST_F(DownloadsManager, ADamagedListIsKeptAsideAndSaidOnce)
{
    dir.write("downloads.json", "garbage");
    auto downloads = make();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "The downloads list could not be read. It was kept as downloads.damaged.json.");
    EXPECT_EQ(dir.read("downloads.damaged.json"), "garbage");
    // After the manager ends, the file holds a valid empty list. That is why the next start has
    // nothing to report.
    downloads.reset();
    EXPECT_EQ(dir.read("downloads.json"), "[]");
    toasts.clear();
    make();
    EXPECT_TRUE(toasts.empty());
}

} // namespace
