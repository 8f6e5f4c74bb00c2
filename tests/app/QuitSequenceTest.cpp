/*
 * Drives QuitSequence from a request to the exit callback, with settings, prompts, clock and data
 * stores supplied by the fixture. The callbacks write their names into one log, which lets a test
 * check the order of steps: question, session, library, then site data. Clearing is held open
 * until the test calls the stored answer or moves the clock past the bound. The last test takes up
 * the marker that an unfinished clearing leaves, and empties the folders on disk as the next
 * launch would.
 */
#include "../model/BrowserFixture.h"
#include "FakePromptPresenter.h"

#include "app/DefaultSettings.h"
#include "app/QuitSequence.h"
#include "tab/WebsiteDataFolders.h"

#include <fstream>

namespace vimek::test {
namespace {

class Quit : public BrowserFixture {
protected:
    Quit()
    {
        registerDefaultSettings(settings);
        std::filesystem::create_directories(profile());
        QuitSequence::Ports ports;
        ports.settings = &settings;
        ports.prompts = &prompts;
        ports.time = &time;
        ports.dataStores = &dataStores;
        ports.profile = profile();
        ports.windows = [] { return Browser::all(); };
        // One callback serves both endings, so the log shows either "library saved" or "history
        // cleared" and tells which flag was passed.
        ports.saveLibrary = [this](bool clearHistory) { log.push_back(clearHistory ? "history cleared" : "library saved"); };
        ports.holdWhileClearing = [this](bool on) { log.push_back(on ? "hold" : "release"); };
        ports.exit = [this] {
            log.push_back("exit");
            ++exits;
        };
        quit = std::make_unique<QuitSequence>(std::move(ports));
    }

    void openTabs(Browser& b, int loose, int pinned)
    {
        for (int i = 0; i < loose; ++i)
            b.openTab(b.makeTab(record(b.activeSpaceID(), "https://loose" + std::to_string(i) + ".example/")));
        for (int i = 0; i < pinned; ++i)
            b.openTab(b.makeTab(record(b.activeSpaceID(), "https://pin" + std::to_string(i) + ".example/", true)));
    }

    bool markerLeft() const { return std::filesystem::exists(clearPendingMarker(profile())); }

    FakePromptPresenter prompts;
    std::vector<std::string> log;
    int exits = 0;
    // Declared last so that it is destroyed first: its callbacks point back to log and exits, and
    // its ports to prompts.
    std::unique_ptr<QuitSequence> quit;
};

TEST_F(Quit, asks_only_for_a_typed_quit_with_loose_tabs_of_ordinary_windows)
{
    struct Case {
        const char* name;
        bool confirmQuit;
        QuitRequest how;
        int loose;
        int pinned;
        bool privateWindow;
        bool asks;
    };
    // A question needs all of these at once: the setting on, a typed quit, and an unpinned tab in
    // an ordinary window. Each later row takes one of them away.
    const Case cases[] = {
        {"two loose tabs, typed", true, QuitRequest::Typed, 2, 0, false, true},
        {"two loose tabs, from the menu", true, QuitRequest::Unasked, 2, 0, false, false},
        {"two loose tabs, confirmQuit off", false, QuitRequest::Typed, 2, 0, false, false},
        {"only pins", true, QuitRequest::Typed, 0, 2, false, false},
        {"only a private window", true, QuitRequest::Typed, 2, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows and the saved session of the row before have to go, or their tabs would count in
        // this one.
        Browser::resetAllForTesting();
        std::filesystem::remove(profile() / "session.json");
        prompts.asked.clear();
        settings.set("confirmQuit", c.confirmQuit);
        auto b = open(c.privateWindow ? Privacy::Private : Privacy::Ordinary);
        openTabs(*b, c.loose, c.pinned);
        // A sequence that has exited refuses further requests, so each row gets its own. The
        // values are positional and must follow the field order of Ports; the three empty
        // callbacks have to be tolerated.
        QuitSequence fresh(QuitSequence::Ports{&settings, &prompts, &time, &dataStores, profile(),
            [] { return Browser::all(); }, {}, {}, {}, [] {}});
        // Button 0 is Quit, with the toggle left off. Rows that don't ask leave this answer
        // unused, and request returns true either way.
        prompts.modalAnswers = {PromptResult{0, {}, false}};
        EXPECT_TRUE(fresh.request(c.how));
        EXPECT_EQ(prompts.asked.size(), c.asks ? 1u : 0u);
    }
}

TEST_F(Quit, the_message_counts_the_tabs_in_words_that_agree)
{
    struct Case {
        int count;
        bool restore;
        const char* message;
    };
    // Noun and verb both change with the count: "1 tab comes", "3 tabs come". Without session
    // restore the text warns that the tabs close.
    const Case cases[] = {
        {1, true, "Your 1 tab comes back next time."},
        {3, true, "Your 3 tabs come back next time."},
        {1, false, "Your 1 open tab will close. Pins stay."},
        {3, false, "Your 3 open tabs will close. Pins stay."},
    };
    for (const auto& c : cases) {
        auto content = quitPrompt(c.count, c.restore);
        EXPECT_EQ(content.message, c.message);
        EXPECT_EQ(content.title, "Quit Vimek?");
        EXPECT_EQ(content.buttons, (std::vector<std::string>{"Quit", "Cancel"}));
        // An index into the buttons, counted from 0, so 1 is "Cancel".
        EXPECT_EQ(content.cancel, 1);
        EXPECT_EQ(content.toggle, "Don't ask again");
        EXPECT_FALSE(content.toggleOn);
        EXPECT_FALSE(content.destructive);
    }
}

TEST_F(Quit, dont_ask_again_with_cancel_keeps_running_and_stores_false)
{
    auto b = open();
    openTabs(*b, 2, 0);
    // Cancel with the toggle ticked: the quit is dropped, but the choice not to ask again is still
    // stored.
    prompts.modalAnswers = {PromptResult{1, {}, true}};
    EXPECT_FALSE(quit->request(QuitRequest::Typed));
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(quit->inProgress());
    EXPECT_FALSE(settings.boolValue("confirmQuit", true));
    // The next typed quit no longer asks.
    EXPECT_TRUE(quit->request(QuitRequest::Typed));
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(exits, 1);
}

TEST_F(Quit, a_signal_during_the_question_ends_it_and_quits_a_typed_quit_is_ignored)
{
    auto b = open();
    openTabs(*b, 2, 0);
    // Runs while the question is open, so both requests arrive inside the outer one. A typed
    // request is turned down; an unasked one goes through.
    prompts.duringModal = [this] {
        EXPECT_FALSE(quit->request(QuitRequest::Typed)) << "a second Ctrl+Q while asking does nothing";
        EXPECT_EQ(prompts.asked.size(), 1u);
        quit->request(QuitRequest::Unasked);
    };
    // The question still returns Cancel after the inner quit. That late answer must neither undo
    // the quit nor cause a second exit, and its toggle is off, so confirmQuit stays true.
    prompts.modalAnswers = {PromptResult{1, {}, false}};
    quit->request(QuitRequest::Typed);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(settings.boolValue("confirmQuit", true));
}

TEST_F(Quit, saves_sessions_then_the_library_then_clears_site_data_and_waits_for_it)
{
    settings.set("clearHistoryOnQuit", true);
    settings.set("clearSiteDataOnQuit", true);
    auto b = open();
    openTabs(*b, 1, 0);
    quit->request(QuitRequest::Unasked);
    ASSERT_TRUE(std::filesystem::exists(profile() / "session.json")) << "the session is saved first";
    EXPECT_EQ(log, (std::vector<std::string>{"history cleared", "hold"}));
    // The marker is on disk before the stores have answered, so a process that dies in between
    // still leaves word for the next launch.
    EXPECT_TRUE(markerLeft());
    ASSERT_EQ(dataStores.clearing.size(), 1u);
    EXPECT_EQ(exits, 0) << "exit waits for the stores";
    // Calls the stored callback, which is how the engine reports that clearing is done. The marker
    // goes and the exit follows.
    dataStores.clearing.front()();
    EXPECT_EQ(log, (std::vector<std::string>{"history cleared", "hold", "release", "exit"}));
    EXPECT_FALSE(markerLeft());
    // Well past the bound, the time limit must not bring a second exit.
    time.advance(QuitSequence::clearBound * 2);
    EXPECT_EQ(exits, 1);
}

TEST_F(Quit, a_clearing_that_hangs_ends_after_the_bound_and_leaves_the_marker)
{
    settings.set("clearSiteDataOnQuit", true);
    open();
    quit->request(QuitRequest::Unasked);
    // Half a second short of the bound nothing happens; the next step of 1 lands half a second
    // past it, and the exit comes without an answer.
    time.advance(QuitSequence::clearBound - 0.5);
    EXPECT_EQ(exits, 0);
    time.advance(1);
    EXPECT_EQ(exits, 1);
    // Clearing was never confirmed, so the marker stays for finishPendingClear to find.
    EXPECT_TRUE(markerLeft());
    // A late answer from the engine changes nothing.
    dataStores.clearing.front()();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(quit->request(QuitRequest::Unasked));
}

TEST_F(Quit, without_clearing_the_exit_is_at_once)
{
    open();
    EXPECT_TRUE(quit->request(QuitRequest::Unasked));
    // With nothing to clear there is no hold or release, and the exit happens inside request
    // itself.
    EXPECT_EQ(log, (std::vector<std::string>{"library saved", "exit"}));
    EXPECT_TRUE(dataStores.clearing.empty());
    EXPECT_FALSE(markerLeft());
}

TEST(WebsiteDataFolders, the_next_launch_empties_every_folder_when_the_marker_is_there)
{
    TempDir dir;
    auto profile = dir.path() / "profile";
    auto data = profile / "WebsiteData";
    auto cache = dir.path() / "cache" / "WebsiteData";
    // Puts a subfolder and a file in each folder, so emptying has to deal with both kinds.
    auto fill = [&](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder / "LocalStorage");
        std::ofstream(folder / "cookies.sqlite") << "x";
    };
    // Both roots have the same layout: Default at the top and one folder per space below Spaces.
    for (auto& root : {data, cache}) {
        fill(root / "Default");
        fill(root / "Spaces" / "A");
        fill(root / "Spaces" / "B");
    }
    std::ofstream(profile / "session.json") << "{}";

    EXPECT_FALSE(finishPendingClear(profile, data, cache)) << "no marker, nothing cleared";
    EXPECT_TRUE(std::filesystem::exists(data / "Default" / "cookies.sqlite"));

    // Open stores are the engine's to clear; the others are emptied on disk.
    emptyWebsiteDataFolders(data, cache, {"Default", "A"});
    EXPECT_TRUE(std::filesystem::exists(data / "Default" / "cookies.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(cache / "Spaces" / "A" / "cookies.sqlite"));
    EXPECT_TRUE(std::filesystem::is_empty(data / "Spaces" / "B"));
    EXPECT_TRUE(std::filesystem::is_empty(cache / "Spaces" / "B"));

    std::ofstream(clearPendingMarker(profile)) << "pending";
    EXPECT_TRUE(finishPendingClear(profile, data, cache));
    for (auto& root : {data, cache}) {
        // is_empty throws for a path that doesn't exist, so the folders themselves must remain and
        // lose just their contents.
        EXPECT_TRUE(std::filesystem::is_empty(root / "Default"));
        EXPECT_TRUE(std::filesystem::is_empty(root / "Spaces" / "A"));
    }
    EXPECT_FALSE(std::filesystem::exists(clearPendingMarker(profile)));
    EXPECT_TRUE(std::filesystem::exists(profile / "session.json")) << "nothing else in the profile goes";
}

} // namespace
} // namespace vimek::test
