/*
 * Tests the card that names the tab playing media, and the floating of videos. On each media tick
 * Browser looks at the engine's playingAudio flag and asks pages by script whether they are
 * audible or paused; the answers set each tab's playing state and the window's card. The fake page
 * either answers scripts at once through scriptAnswer or holds them until answerPendingScripts(),
 * which lets the tests place an answer before or after another event. The last two tests check
 * that a video floats from the right tab, and when floating is offered.
 */
#include "BrowserFixture.h"
#include "model/FloatVideo.h"
#include "tab/PageScripts.h"

using namespace vimek;
using namespace vimek::test;

class NowPlaying : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
    Tab& add(const std::string& url)
    {
        Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), url)));
        // Needed for page() below, which dereferences the page and so must not be used on a tab
        // that is asleep.
        t.load();
        return t;
    }
    static FakePage& page(Tab& t) { return *dynamic_cast<FakePage*>(t.page()); }
    // One tick of the media timer.
    void tick() { time.advance(Browser::mediaInterval); }
};

TEST_F(NowPlaying, the_audible_answer_decides_playing_and_the_title)
{
    struct Case {
        const char* name;
        std::optional<json::Json> answer;
        bool playing;
        std::optional<std::string> title;
    };
    // An explicit false in the first place is what counts as silence. A string, an empty array or
    // no answer leaves the tab playing, since the question was asked because the engine reported
    // sound; an empty title becomes no title.
    const Case cases[] = {
        {"audible with a title", json::Json::parse(R"([true, "Song · Band"])"), true, "Song · Band"},
        {"audible without a title", json::Json::parse(R"([true, ""])"), true, std::nullopt},
        {"silent", json::Json::parse(R"([false, ""])"), false, std::nullopt},
        {"a string", json::Json("x"), true, std::nullopt},
        {"no answer", std::nullopt, true, std::nullopt},
        {"an empty array", json::Json::array(), true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that neither a card nor a title is left over from the
        // case before.
        auto window = open();
        Tab& t = window->openTab(window->makeTab(record(window->activeSpaceID(), "https://radio.example/")));
        window->handleAudibleAnswer(c.answer, t);
        EXPECT_EQ(t.playing(), c.playing);
        EXPECT_EQ(window->nowPlaying(), c.playing ? std::optional<Uuid>(t.id()) : std::nullopt);
        EXPECT_EQ(window->nowPlayingTitle(), c.title);
    }
}

TEST_F(NowPlaying, the_timer_names_the_tab_that_plays_and_the_later_one_wins)
{
    Tab& first = add("https://one.example/");
    Tab& second = add("https://two.example/");
    // Both pages would call themselves audible if asked, so it is the engine's flag that keeps the
    // second one out of the first tick.
    for (Tab* t : {&first, &second})
        page(*t).scriptAnswer = [](const std::string&) { return json::Json::parse(R"([true, ""])"); };

    page(first).playingAudio = true;
    tick();
    EXPECT_EQ(b->nowPlaying(), first.id());
    EXPECT_TRUE(first.playing());
    EXPECT_FALSE(second.playing());

    page(second).playingAudio = true;
    tick();
    // Both play: the tab asked last names the card.
    EXPECT_EQ(b->nowPlaying(), second.id());
    EXPECT_TRUE(first.playing());
}

TEST_F(NowPlaying, a_stopped_page_is_told_paused_from_none)
{
    Tab& t = add("https://radio.example/");
    std::string state = "paused";
    // Two different questions reach the page, and the one about the pause state is known by its
    // use of currentTime. state is captured by reference, so changing it below changes the next
    // answer.
    page(t).scriptAnswer = [&](const std::string& script) -> std::optional<json::Json> {
        if (script.find("currentTime") != std::string::npos)
            return json::Json(state);
        return json::Json::parse(R"([true, "Live"])");
    };
    page(t).playingAudio = true;
    tick();
    ASSERT_EQ(b->nowPlaying(), t.id());

    page(t).playingAudio = false;
    // The flag has dropped, so this tick asks for the pause state: "paused" keeps the card
    // although the tab no longer counts as playing.
    tick();
    EXPECT_EQ(b->nowPlaying(), t.id());
    EXPECT_TRUE(b->nowPlayingPaused());
    EXPECT_FALSE(t.playing());

    // "none" means there is nothing left to resume, so the card goes.
    state = "none";
    tick();
    EXPECT_EQ(b->nowPlaying(), std::nullopt);

    // A page that plays nothing and never did is not asked anything.
    page(t).scripts.clear();
    tick();
    EXPECT_TRUE(page(t).scripts.empty());
}

TEST_F(NowPlaying, pausing_and_resuming_from_the_card)
{
    Tab& t = add("https://radio.example/");
    page(t).scriptAnswer = [](const std::string&) { return json::Json::parse(R"([true, ""])"); };
    page(t).playingAudio = true;
    tick();
    ASSERT_EQ(b->nowPlaying(), t.id());

    // The pause is answered later: the card says paused at once, the tab stops counting as
    // playing once the page has paused.
    page(t).scriptAnswer = nullptr;
    b->toggleNowPlayingPlayback();
    EXPECT_TRUE(b->nowPlayingPaused());
    EXPECT_TRUE(t.playing());
    ASSERT_EQ(page(t).pending.size(), 1u);
    // Pausing, asking and resuming have to share one script world, because what one script leaves
    // there cannot be seen from another.
    EXPECT_EQ(page(t).pending[0].world, mediaWorldName);
    // The engine's flag drops before the reply arrives, as it would once the media have stopped.
    page(t).playingAudio = false;
    page(t).answerPendingScripts(json::Json(1));
    EXPECT_FALSE(t.playing());

    // The next turn asks the same world whether anything is paused: what the card paused
    // counts, wherever the player stands.
    tick();
    ASSERT_EQ(page(t).pending.size(), 1u);
    EXPECT_EQ(page(t).pending[0].world, mediaWorldName);
    page(t).answerPendingScripts(json::Json("paused"));
    EXPECT_EQ(b->nowPlaying(), t.id());
    EXPECT_TRUE(b->nowPlayingPaused());

    b->toggleNowPlayingPlayback();
    EXPECT_FALSE(b->nowPlayingPaused());
    ASSERT_EQ(page(t).pending.size(), 1u);
    EXPECT_EQ(page(t).pending[0].world, mediaWorldName);
    // The same toggle now has to send the resuming script, since the card was paused.
    EXPECT_NE(page(t).pending[0].script.find("play()"), std::string::npos);
}

TEST_F(NowPlaying, a_page_the_engine_still_calls_playing_but_that_makes_no_sound_is_asked_whether_it_paused)
{
    struct Case {
        const char* name;
        bool fromTheCard;
        const char* state;
        bool kept;
    };
    // In both cases the page says it is silent while the engine's flag stays true. The answer to
    // the second question decides: "paused" keeps the card as paused, "none" removes it.
    const Case cases[] = {
        {"paused from the card", true, "paused", true},
        {"muted by the page", false, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = open();
        Tab& t = window->openTab(window->makeTab(record(window->activeSpaceID(), "https://radio.example/")));
        t.load();
        // Captured by reference, so the page can fall silent between the two ticks without a new
        // answer function.
        bool audible = true;
        page(t).scriptAnswer = [&](const std::string& script) -> std::optional<json::Json> {
            if (script.find("currentTime") != std::string::npos)
                return json::Json(c.state);
            return json::Json::parse(audible ? R"([true, ""])" : R"([false, ""])");
        };
        page(t).playingAudio = true;
        tick();
        ASSERT_EQ(window->nowPlaying(), t.id());

        // The media go quiet while the engine's word lags behind.
        if (c.fromTheCard)
            window->toggleNowPlayingPlayback();
        // Only the page's own answer changes; playingAudio is left true on purpose, which is the
        // lag being tested.
        audible = false;
        tick();
        EXPECT_FALSE(t.playing());
        EXPECT_EQ(window->nowPlaying(), c.kept ? std::optional<Uuid>(t.id()) : std::nullopt);
        if (c.kept) {
            EXPECT_TRUE(window->nowPlayingPaused());
        }
    }
}

TEST_F(NowPlaying, a_resumed_page_the_engine_still_calls_quiet_keeps_its_card)
{
    Tab& t = add("https://radio.example/");
    // "playing" is the third state, next to "paused" and "none": the page says it runs although
    // the engine reports no sound yet.
    page(t).scriptAnswer = [](const std::string& script) -> std::optional<json::Json> {
        if (script.find("currentTime") != std::string::npos)
            return json::Json("playing");
        return json::Json::parse(R"([true, ""])");
    };
    page(t).playingAudio = true;
    tick();
    // Pause and then resume, which leaves the card unpaused before the engine's flag drops.
    b->toggleNowPlayingPlayback();
    b->toggleNowPlayingPlayback();
    ASSERT_FALSE(b->nowPlayingPaused());

    // Going by this flag alone, the tick would drop the card or show it as paused; the page's
    // answer has to outweigh it.
    page(t).playingAudio = false;
    tick();
    EXPECT_EQ(b->nowPlaying(), t.id());
    EXPECT_FALSE(b->nowPlayingPaused());
    EXPECT_TRUE(t.playing());
}

TEST_F(NowPlaying, sleep_and_hiding_the_card_clear_it_and_hiding_stops_nothing)
{
    Tab& current = add("https://work.example/");
    Tab& t = add("https://radio.example/");
    // Puts the playing tab in the background, so that it can be released further down while
    // another tab is current.
    b->selectTab(current);
    page(t).scriptAnswer = [](const std::string&) { return json::Json::parse(R"([true, ""])"); };
    page(t).playingAudio = true;
    tick();
    ASSERT_EQ(b->nowPlaying(), t.id());

    b->hideNowPlaying();
    EXPECT_EQ(b->nowPlaying(), std::nullopt);
    EXPECT_TRUE(page(t).playingAudio);
    // No value means that mute was never called on the page, neither on nor off.
    EXPECT_FALSE(page(t).muted.has_value());
    tick(); // still playing: the card stays hidden
    EXPECT_EQ(b->nowPlaying(), std::nullopt);
    EXPECT_TRUE(t.playing());

    // Once it has stopped, playing again brings the card back.
    b->handleAudibleAnswer(json::Json::parse(R"([false, ""])"), t);
    tick();
    EXPECT_EQ(b->nowPlaying(), t.id());

    // Releases the page, so page(t) must not be used after this; the tab itself stays and can
    // still be asked.
    b->releaseTabView(t);
    tick();
    EXPECT_EQ(b->nowPlaying(), std::nullopt);
    EXPECT_FALSE(t.playing());
}

TEST_F(NowPlaying, floating_the_video_goes_to_the_tab_and_says_when_there_is_none)
{
    struct Case {
        const char* name;
        std::optional<json::Json> answer;
        std::optional<std::string> toast;
    };
    // "none" is the one answer that shows a message. A failed script says nothing about whether
    // there is a video, so it stays quiet.
    const Case cases[] = {
        {"floated", json::Json("on"), std::nullopt},
        {"ended", json::Json("off"), std::nullopt},
        {"no video", json::Json("none"), "No video on this page to float."},
        {"the script failed", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = open();
        Tab& work = window->openTab(window->makeTab(record(window->activeSpaceID(), "https://work.example/")));
        Tab& films = window->openTab(window->makeTab(record(window->activeSpaceID(), "https://films.example/")));
        window->selectTab(work);
        // The test never loaded this tab; when the call returns it is active and has a page with
        // the script waiting.
        floatTabVideo(*window, films);
        EXPECT_EQ(window->activeTab(), &films);
        // Recorded as an asynchronous body, because requestPictureInPicture() returns a promise
        // and the answer comes once that has settled.
        ASSERT_EQ(page(films).asyncBodies.size(), 1u);
        EXPECT_NE(page(films).asyncBodies[0].find("requestPictureInPicture"), std::string::npos);
        page(films).answerPendingScripts(c.answer);
        EXPECT_EQ(window->toast(), c.toast);
    }
}

TEST_F(NowPlaying, only_a_page_whose_engine_can_float_offers_it)
{
    struct Case {
        const char* name;
        std::optional<json::Json> answer;
        bool canFloat;
    };
    // Anything but a Boolean true counts as no, so a failed or odd answer hides the offer instead
    // of showing one that cannot work.
    const Case cases[] = {
        {"it can", json::Json(true), true},
        {"it can't", json::Json(false), false},
        {"no answer", std::nullopt, false},
        {"not a Boolean", json::Json("yes"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tab& t = add("https://films.example/");
        // Starts empty, so a callback that was never called differs from one that was told false.
        std::optional<bool> told;
        askVideoCanFloat(t, [&](bool can) { told = can; });
        page(t).answerPendingScripts(c.answer);
        EXPECT_EQ(told, c.canFloat);
    }
    // Asleep, no page is asked.
    Tab& asleep = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://asleep.example/")));
    // Opened but not loaded, the tab has no page, so the callback gets false before the call
    // returns and no script has to be answered.
    std::optional<bool> told;
    askVideoCanFloat(asleep, [&](bool can) { told = can; });
    EXPECT_EQ(told, false);
}
