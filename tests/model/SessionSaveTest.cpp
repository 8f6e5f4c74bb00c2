/*
 * Makes changes in one or two windows, lets saves happen, and checks the files they leave.
 * changed() and scheduleSave() start a delayed save that runs when the test moves its clock with
 * time.advance(), while saveNow() does not wait. A save gathers the tabs of the ordinary windows
 * into one file, the primary window's first, and may refresh the backup before it. The FolderSync
 * tests at the end cover a second file, written to a sync folder by the same saves once the
 * bookmarks are ready.
 */
#include "BrowserFixture.h"

#include <fstream>
#include <functional>
#include <utility>
#include <vector>

using namespace vimek;
using namespace vimek::test;

class SessionSave : public BrowserFixture {
protected:
    size_t writes() const { return std::filesystem::exists(profile() / "session.json") ? countWrites : 0; }
    size_t countWrites = 0;

    // Adds a tab as other operations do, without going through them.
    Tab& addTab(Browser& b, const std::string& url, bool pinned = false)
    {
        // The tab lands in the window's active space. Tests keep several of these references while
        // adding more tabs, so a reference must stay good until its tab is closed or archived.
        return b.openTab(b.makeTab(record(b.activeSpaceID(), url, pinned)));
    }
};

TEST_F(SessionSave, ten_changes_a_tenth_apart_give_one_write_after_the_last)
{
    auto b = open();
    int saved = 0;
    std::filesystem::file_time_type last{};
    for (int i = 0; i < 10; ++i) {
        // Each call starts the wait of 0.8 s again, so steps of 0.1 s never let it run out.
        b->changed();
        time.advance(0.1);
        EXPECT_FALSE(std::filesystem::exists(profile() / "session.json"));
    }
    // The last change is already 0.1 s old. This step makes it 0.75 s, just short of the wait, and
    // the next makes it 0.85 s.
    time.advance(0.65);
    EXPECT_FALSE(std::filesystem::exists(profile() / "session.json"));
    time.advance(0.1);
    ASSERT_TRUE(std::filesystem::exists(profile() / "session.json"));
    last = std::filesystem::last_write_time(profile() / "session.json");
    ++saved;
    // The slot is empty after the write, so no second one is on its way.
    EXPECT_FALSE(b->savePending());
    (void)last;
    EXPECT_EQ(saved, 1);
}

TEST_F(SessionSave, schedule_save_and_changed_share_one_slot_the_last_call_deciding)
{
    auto b = open();
    b->changed();
    b->scheduleSave(); // now 1.5 s
    // The 0.8 s wait of changed() would have ended by now, so a missing file proves that it was
    // replaced. At 1.6 s the longer wait is over.
    time.advance(1.0);
    EXPECT_FALSE(std::filesystem::exists(profile() / "session.json"));
    time.advance(0.6);
    EXPECT_TRUE(std::filesystem::exists(profile() / "session.json"));

    // Removed so that the file's presence below can only come from a new write.
    std::filesystem::remove(profile() / "session.json");
    b->scheduleSave();
    b->changed(); // now 0.8 s
    // Longer than 0.8 s but shorter than 1.5 s, so this time the shorter wait must have won.
    time.advance(0.85);
    EXPECT_TRUE(std::filesystem::exists(profile() / "session.json"));
}

TEST_F(SessionSave, private_window_never_writes_and_still_announces)
{
    auto p = open(Privacy::Private);
    int announced = 0;
    p->signalChanged().connect([&] { ++announced; });
    p->changed();
    p->scheduleSave();
    p->saveNow();
    // Far beyond both delays, so a save that was merely late would show up.
    time.advance(120);
    // Only changed() announces; asking for a save, delayed or not, does not.
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(std::filesystem::exists(profile() / "session.json"));
}

TEST_F(SessionSave, the_file_keeps_the_last_fifty_closed_tabs)
{
    Session s = SessionStore::defaultSession();
    // Numbered from 0 to 59 with the newest last. Keeping the last fifty drops 0 to 9, so the file
    // begins at 10.
    for (int i = 0; i < 60; ++i)
        s.closed.push_back(record(s.spaces[0].id, "https://e.example/" + std::to_string(i)));
    writeSession(s);
    auto b = open();
    b->saveNow();
    Session saved = savedSession();
    ASSERT_EQ(saved.closed.size(), 50u);
    EXPECT_EQ(saved.closed.front().url, "https://e.example/10");
    EXPECT_EQ(saved.closed.back().url, "https://e.example/59");
    // The limit applies to what is written. The window keeps its whole list.
    EXPECT_EQ(b->closed().size(), 60u);
}

// The order within a save matters: the current file is copied to the backup first, and the new
// text is written after that. The backup therefore holds the state before the save that refreshed
// it.
TEST_F(SessionSave, backup_is_refreshed_only_when_older_than_five_minutes)
{
    auto b = open();
    b->saveNow(); // no backup yet, but no usable current file either
    EXPECT_FALSE(std::filesystem::exists(profile() / "session.bak.json"));
    std::string first = sessionText();
    // A new tab before each save makes every version of the file different, so the backup's text
    // tells which version was copied.
    addTab(*b, "https://second.example/");
    b->saveNow(); // backup missing -> copies the first file
    EXPECT_EQ(dir.read("profile/session.bak.json"), first);
    std::string second = sessionText();

    addTab(*b, "https://third.example/");
    time.advance(200);
    b->saveNow(); // backup is 200 s old: left alone
    EXPECT_EQ(dir.read("profile/session.bak.json"), first);

    std::string third = sessionText();
    // The save at 200 s did not touch the backup, so its age keeps growing: 200 + 101 = 301 s,
    // just over the limit of 300.
    time.advance(101);
    b->saveNow(); // 301 s: the current file (as before this write) becomes the backup
    EXPECT_EQ(dir.read("profile/session.bak.json"), third);
    (void)second;
}

TEST_F(SessionSave, damaged_current_file_never_replaces_a_good_backup)
{
    auto b = open();
    writeSession(SessionStore::defaultSession(), "session.bak.json");
    std::string good = dir.read("profile/session.bak.json");
    // Written after open(), so it is the save that meets the damaged file. A load would have moved
    // it aside first.
    dir.write("profile/session.json", "{broken");
    auto bak = profile() / "session.bak.json";
    // Made 1000 s older, so its age alone would allow a refresh. Only the state of the current
    // file can hold it back.
    std::filesystem::last_write_time(bak, std::filesystem::last_write_time(bak) - std::chrono::seconds(1000));
    b->saveNow();
    EXPECT_EQ(dir.read("profile/session.bak.json"), good);
}

TEST_F(SessionSave, a_load_that_could_not_use_the_whole_file_says_what_it_did_instead)
{
    Session good = SessionStore::defaultSession();
    good.tabs.push_back(record(good.activeSpace, "https://pin.example/", true));
    std::string goodText = json::encode(good);
    std::string oneBadTab = goodText;
    // The 8 is the length of "tabs":[ so the bad record goes in right after the bracket. It ends
    // in a comma, which is valid only because the pinned tab follows.
    oneBadTab.replace(oneBadTab.find(R"("tabs":[)") + 8, 0,
        R"({"id":"x","space":"y","url":5,"title":"","pinned":false,"lastActive":0},)");
    struct Case {
        const char* name;
        std::optional<std::string> current;
        std::optional<std::string> backup;
        // No value means that the load must give no notice.
        std::optional<std::string> says; // the start of what the user is told
        size_t tabs;
        const char* kept; // the file the damaged text is kept in
    };
    const Case cases[] = {
        {"a whole file", goodText, std::nullopt, std::nullopt, 1, nullptr},
        {"cut short, with a backup", "{\"activeSpace\":", goodText,
            "Your open tabs couldn't be read, so Vimek opened the tabs saved on ", 1, "session.damaged.json"},
        {"cut short, without a backup", "{\"activeSpace\":", std::nullopt,
            "Your open tabs couldn't be read, so Vimek started with a new window and kept the file as "
            "\u201csession.damaged.json\u201d.",
            0, "session.damaged.json"},
        {"one tab that doesn't read", oneBadTab, std::nullopt,
            "1 saved tab or space couldn't be read and was left out; Vimek opened the rest and kept the file as it "
            "was as \u201csession.damaged.json\u201d.",
            1, "session.damaged.json"},
        {"no file yet", std::nullopt, std::nullopt, std::nullopt, 0, nullptr},
    };
    for (const auto& c : cases) {
        // Every case needs the name session.damaged.json to be free and no backup left from the
        // case before.
        std::filesystem::remove_all(profile());
        std::filesystem::create_directories(profile());
        if (c.current)
            dir.write("profile/session.json", *c.current);
        if (c.backup)
            dir.write("profile/session.bak.json", *c.backup);
        Session loaded = store.load();
        EXPECT_EQ(loaded.tabs.size(), c.tabs) << c.name;
        // One store serves all the cases, so a notice must not outlive its load. The last case
        // would otherwise still see the one from the case before it.
        ASSERT_EQ(store.loadNotice().has_value(), c.says.has_value()) << c.name;
        if (c.says) {
            // Only the start is compared, because the notice about a backup goes on with a date.
            EXPECT_TRUE(store.loadNotice()->starts_with(*c.says)) << c.name << ": " << *store.loadNotice();
        }
        if (c.kept) {
            // The copy is the complete old text, also when all but one record could be read from
            // it.
            EXPECT_EQ(dir.read(std::string("profile/") + c.kept), *c.current) << c.name << ": the file as it was";
        }
    }
}

TEST_F(SessionSave, two_windows_merge_into_one_file_primary_first_without_duplicates)
{
    auto first = open();
    auto second = open();
    auto& a = addTab(*first, "https://a.example/");
    addTab(*second, "https://b.example/");
    // The same tab in both windows is written once, as the primary has it.
    auto dup = a.record();
    dup.title = "second's copy";
    second->openTab(second->makeTab(dup));
    // A space only the second window has is saved while it holds a tab.
    second->addSpace("Extra", "#000000", "star");
    // Relies on addSpace() making the new space the active one, as the record takes its space from
    // there.
    auto onlyHere = record(second->activeSpaceID(), "https://c.example/");
    second->openTab(second->makeTab(onlyHere));

    // Asked for by the second window only, yet the file must hold the first window's tab too.
    // Advancing by exactly 0.8 s is enough for the save to run.
    second->changed();
    time.advance(0.8);
    Session saved = savedSession();
    ASSERT_EQ(saved.tabs.size(), 3u);
    EXPECT_EQ(saved.tabs[0].url, "https://a.example/");
    EXPECT_EQ(saved.tabs[0].title, "");
    EXPECT_EQ(saved.tabs[1].url, "https://b.example/");
    EXPECT_EQ(saved.tabs[2].url, "https://c.example/");
    ASSERT_EQ(saved.spaces.size(), 2u);
    EXPECT_EQ(saved.spaces[1].name, "Extra");

    // The last tab is the only one in "Extra". With it gone, that space is no longer written,
    // while the space shared with the primary stays.
    second->closeTab(second->tabs().back().get());
    second->saveNow();
    EXPECT_EQ(savedSession().spaces.size(), 1u);
}

TEST_F(SessionSave, closing_the_primary_hands_over_pins_tabs_and_archive)
{
    auto first = open();
    auto second = open();
    auto& pin = addTab(*first, "https://pin.example/", true);
    auto& loose = addTab(*first, "https://loose.example/");
    addTab(*first, "https://loose2.example/");
    // The receiver already has this pin: no duplicate.
    auto samePin = pin.record();
    second->openTab(second->makeTab(samePin));
    addTab(*first, "https://pin2.example/", true);
    // Both windows archived a copy of the same tab; the second also one of its own.
    auto& old = addTab(*first, "https://old.example/");
    // The record is copied before archiving, since the reference may not be used once the tab has
    // left the window.
    TabRecord archived = old.record();
    first->archiveTab(old);
    auto& own = addTab(*second, "https://own.example/");
    TabRecord ownArchived = own.record();
    second->archiveTab(own);
    // This puts a tab with the same id into the second archive as well. The merged archive must
    // hold it once, next to the second window's own, which makes two.
    second->archiveTab(second->openTab(second->makeTab(archived)));
    // The first window's recently closed tab stays reopenable.
    auto& gone = addTab(*first, "https://gone.example/");
    first->closeTab(&gone);
    ASSERT_EQ(first->closed().size(), 1u);
    bool released = false;
    // Gives the tab a page that reports its own destruction. The tab is handed over as a record,
    // and the page must not live on with it.
    loose.attachPage(std::make_unique<FakePage>());
    static_cast<FakePage*>(loose.page())->destroyed = &released;

    Browser::windowClosing(*first);
    EXPECT_TRUE(released) << "the closing window's pages go with it";
    ASSERT_EQ(Browser::all().size(), 1u);
    std::vector<std::string> urls;
    for (auto& t : second->tabs()) {
        urls.push_back(t->record().url);
        // No pages are made during the handover, so taking over many tabs does not load them all
        // at once.
        EXPECT_FALSE(t->hasPage()) << t->record().url << " waits for its page until shown";
    }
    EXPECT_EQ(urls, (std::vector<std::string>{"https://pin.example/", "https://loose.example/",
                        "https://loose2.example/", "https://pin2.example/"}))
        << "every open tab of the closing window is open here, once";
    // Only the tab closed earlier is listed. Tabs that were handed over do not count as closed.
    ASSERT_EQ(second->closed().size(), 1u);
    EXPECT_EQ(second->closed()[0].url, "https://gone.example/");
    ASSERT_EQ(second->archive().size(), 2u);
    EXPECT_EQ(second->archive()[0].id, archived.id);
    EXPECT_EQ(second->archive()[1].id, ownArchived.id);
    // The new primary saved at once, and a start from that file has every tab again.
    Session saved = savedSession();
    EXPECT_EQ(saved.tabs.size(), 4u);
    EXPECT_EQ(saved.closed.size(), 1u);
}

TEST_F(SessionSave, closing_a_window_that_is_not_primary_merges_nothing)
{
    auto first = open();
    auto second = open();
    addTab(*second, "https://b.example/");
    Browser::windowClosing(*second);
    // Unlike the primary's tabs, those of a later window go with it: they are not listed as closed
    // in the first window, and the file no longer holds them.
    EXPECT_TRUE(first->closed().empty());
    EXPECT_TRUE(savedSession().tabs.empty());
}

TEST_F(SessionSave, worker_thread_write_is_flushed_at_quit)
{
    SessionStore threaded(profile(), SessionStore::Writing::OnWorkerThread);
    // Set before open(), so that the window works with this store from the start.
    services.sessionStore = &threaded;
    auto b = open();
    addTab(*b, "https://a.example/");
    // Several saves in quick succession, so more than one write may be outstanding when the flush
    // begins.
    for (int i = 0; i < 5; ++i)
        b->saveNow();
    // The file may be read only after this, because until then the worker thread may still be
    // writing.
    threaded.flush();
    EXPECT_EQ(savedSession().tabs.size(), 1u);
    // The store is a local object, so the windows using it must be gone before it is destroyed at
    // the end of the test.
    Browser::resetAllForTesting();
}

class FolderSync : public SessionSave {
protected:
    // A bookmark store that has read its file, unless a test says it is still reading.
    struct Tree final : BookmarkTreeSource {
        // While it is still reading, the tree looks just like one with no bookmarks. Only
        // treeReady() tells the two apart, so a writer that skips it would save an empty tree.
        json::Json bookmarkTreeJSON() const override
        {
            return ready ? json::Json::parse(R"([{"title":"b"}])") : json::Json::array();
        }
        bool treeReady() const override { return ready; }
        // Runs the callback within the call when the tree is ready, and otherwise keeps it, in
        // order, for finishReading().
        void whenTreeReady(std::function<void()> then) override
        {
            if (ready)
                then();
            else
                waiting.push_back(std::move(then));
        }
        void finishReading()
        {
            // Must come before the callbacks, which ask for the tree and would otherwise still get
            // the empty one.
            ready = true;
            // The list is emptied before the calls, so a callback runs once even if
            // finishReading() is called again.
            for (auto& then : std::exchange(waiting, {}))
                then();
        }
        bool ready = true;
        std::vector<std::function<void()>> waiting;
    } tree;

    // Sync files go to a folder of the test, with the bookmark tree above.
    std::filesystem::path syncToFolder()
    {
        // Only a pointer is handed over, so the tree must live as long as saves can use it. As a
        // member of the fixture it lasts for the whole test.
        services.bookmarks = &tree;
        auto sync = dir / "sync";
        std::filesystem::create_directories(sync);
        settings.set("syncFolder", sync.string());
        return sync;
    }
};

TEST_F(FolderSync, written_with_pins_and_bookmarks_and_marks_the_time)
{
    syncToFolder();
    auto b = open();
    addTab(*b, "https://pin.example/", true);
    addTab(*b, "https://loose.example/");
    b->saveNow();
    auto payload = json::decode<FolderSyncPayload>(dir.read("sync/Vimek Sync.json"));
    ASSERT_TRUE(payload);
    // Of the two tabs only the pinned one is synced.
    EXPECT_EQ(payload->pins.size(), 1u);
    EXPECT_EQ(payload->spaces, b->spaces());
    EXPECT_EQ(payload->bookmarks, tree.bookmarkTreeJSON());
    EXPECT_FALSE(payload->machine.empty());
    // The clock has not moved since the save, so the stored time in Unix seconds must equal the
    // present one.
    EXPECT_DOUBLE_EQ(settings.doubleValue("syncLastMerged"), time.now().unix());
}

TEST_F(FolderSync, waits_for_the_bookmark_store_to_read_its_file_then_writes_once)
{
    tree.ready = false;
    auto sync = syncToFolder();
    auto b = open();
    addTab(*b, "https://pin.example/", true);
    b->saveNow();
    b->saveNow();
    EXPECT_FALSE(std::filesystem::exists(sync / "Vimek Sync.json")) << "written with an empty bookmark tree";
    // The time is marked when the sync file has been written, not when the write was asked for.
    EXPECT_FALSE(settings.isStored("syncLastMerged"));
    // The first save queued a callback, and the second must find it waiting and add none.
    EXPECT_EQ(tree.waiting.size(), 1u) << "every save queued its own write";

    // Runs the queued write directly; no further save and no step of the clock is needed.
    tree.finishReading();
    auto payload = json::decode<FolderSyncPayload>(dir.read("sync/Vimek Sync.json"));
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->bookmarks, tree.bookmarkTreeJSON());
    EXPECT_EQ(payload->pins.size(), 1u);
}

TEST_F(FolderSync, last_merged_stays_when_there_is_no_folder_or_the_write_fails)
{
    auto b = open();
    // No sync folder is set yet, so this save writes the session alone.
    b->saveNow();
    EXPECT_FALSE(settings.isStored("syncLastMerged"));
    // A folder that cannot exist: its parent is a plain file.
    dir.write("blocker", "x");
    settings.set("syncFolder", (dir / "blocker" / "sync").string());
    // A sync write that fails must not throw out of saveNow(). The unset time is the only sign of
    // it checked here.
    b->saveNow();
    EXPECT_FALSE(settings.isStored("syncLastMerged"));
}
