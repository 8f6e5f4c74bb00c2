/*
 * Checks when background tabs lose their pages to save memory, and what prevents it. Pages go by
 * the idle limit on the housekeeping tick, by command, a few seconds after a tab switch, or when
 * the desktop reports low memory. The fixture's pages answer the question about scrolling and
 * typing immediately, so a sleep is finished when the call that started it returns. hasPage()
 * tells an awake tab from a sleeping one.
 */
#include "BrowserFixture.h"

#include <gio/gio.h>

using namespace vimek;
using namespace vimek::test;

class Sleeping : public BrowserFixture {
protected:
    Sleeping()
    {
        // Every page answers the state script at once: scrolled, nothing typed.
        services.makePageFactory = [this](Privacy) {
            auto factory = std::make_unique<FakePageFactory>();
            factory->prepare = [this](FakePage& page) {
                page.scriptAnswer = [this](const std::string& script) -> std::optional<nlohmann::json> {
                    // nullopt leaves other scripts unanswered. The typing flag is read when the
                    // script runs, not when the page is made, so a test can still change it after
                    // loading a tab.
                    if (script.find("window.scrollY") == std::string::npos)
                        return std::nullopt;
                    return nlohmann::json::array({40, typing});
                };
            };
            return factory;
        };
        // The factory has to be in place before the window opens, or its tabs could load pages
        // that do not answer the state script.
        b = open();
    }
    // Loads the tab without selecting it, so it has a page but stays in the background.
    Tab& awake(const std::string& url)
    {
        Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), url)));
        t.load();
        return t;
    }
    bool typing = false;
    std::shared_ptr<Browser> b;
};

TEST_F(Sleeping, tick_sleeps_one_second_after_the_idle_limit_not_at_it)
{
    settings.set("sleepMinutes", 1);
    Tab& current = awake("current");
    b->selectTab(current);
    Tab& idle = awake("idle");
    // The limit of one minute is 60 seconds: idle for exactly 60 the tab stays, at 61 it goes. The
    // clock stands still; lastActive is moved back instead.
    idle.updateRecord([&](TabRecord& r) { r.lastActive = time.now().plus(-60); });
    b->housekeepingTick();
    EXPECT_TRUE(idle.hasPage());
    idle.updateRecord([&](TabRecord& r) { r.lastActive = time.now().plus(-61); });
    b->housekeepingTick();
    EXPECT_FALSE(idle.hasPage());
    EXPECT_TRUE(current.hasPage());
    // The 40 is the scroll position from the page's answer, kept by the tab after the page is
    // gone.
    EXPECT_EQ(idle.savedScroll, 40);
}

TEST_F(Sleeping, tick_and_command_keep_tabs_in_use_awake)
{
    settings.set("sleepMinutes", 1);
    Tab& playing = awake("playing");
    playing.setPlaying(true);
    Tab& capturing = awake("capturing");
    capturing.setCapturing(true);
    Tab& agent = awake("agent");
    agent.setAgentOwned(true);
    Tab& pinned = awake("pinned");
    pinned.updateRecord([](TabRecord& r) { r.pinned = true; });
    // An hour is far past the one-minute limit, so a tab that stays awake does so for another
    // reason than recent use.
    for (Tab* t : {&playing, &capturing, &agent, &pinned})
        t->updateRecord([&](TabRecord& r) { r.lastActive = time.now().plus(-3600); });
    b->housekeepingTick();
    EXPECT_TRUE(playing.hasPage());
    EXPECT_TRUE(capturing.hasPage());
    EXPECT_TRUE(agent.hasPage());
    EXPECT_FALSE(pinned.hasPage()); // the tick sleeps pinned tabs

    b->sleepBackgroundTabs();
    EXPECT_TRUE(playing.hasPage() && capturing.hasPage() && agent.hasPage());
    // Three tabs still have pages, but tabs in use do not count as ones the command could put to
    // sleep.
    EXPECT_EQ(b->toast(), "No background tabs are awake");
    awake("plain");
    b->sleepBackgroundTabs();
    EXPECT_EQ(b->toast(), "Put 1 tab to sleep");
}

TEST_F(Sleeping, never_sleeping_still_archives_forgotten_tabs)
{
    // Zero switches idle sleeping off, while the archive limit of one hour, 3600 seconds, works on
    // its own: idle for 1800 a tab stays loaded, at 3601 it leaves the window for the archive.
    settings.set("sleepMinutes", 0);
    settings.set("closeTabsAfterHours", 1);
    Tab& current = awake("current");
    b->selectTab(current);
    Tab& recent = awake("recent");
    recent.updateRecord([&](TabRecord& r) { r.lastActive = time.now().plus(-1800); });
    Tab& forgotten = awake("forgotten");
    forgotten.updateRecord([&](TabRecord& r) { r.lastActive = time.now().plus(-3601); });
    b->housekeepingTick();
    EXPECT_TRUE(recent.hasPage()); // not put to sleep
    ASSERT_EQ(b->archive().size(), 1u);
    EXPECT_EQ(b->archive().front().url, "forgotten");
    EXPECT_EQ(b->tabs().size(), 2u);
}

TEST_F(Sleeping, unsaved_typing_keeps_a_tab_awake)
{
    // This becomes the second item of the page's answer. It holds off even a direct sleepTab()
    // call, where no idle limit is involved.
    typing = true;
    Tab& t = awake("form");
    b->sleepTab(t);
    EXPECT_TRUE(t.hasPage());
}

TEST_F(Sleeping, memory_saver_keeps_three_most_recent_four_seconds_after_a_switch)
{
    std::vector<Tab*> background;
    for (int i = 0; i < 6; ++i) {
        Tab& t = awake("bg" + std::to_string(i));
        t.updateRecord([&](TabRecord& r) { r.lastActive = time.now().plus(i); });
        background.push_back(&t);
    }
    Tab& current = awake("current");
    b->selectTab(current);
    time.advance(3.9);
    b->selectTab(current); // a second switch postpones the pass
    // Now 7.8 seconds after the first switch but 3.9 after the second. Selecting the tab that is
    // already current restarts the four-second wait, and the 0.2 below brings it to 4.1.
    time.advance(3.9);
    for (Tab* t : background)
        EXPECT_TRUE(t->hasPage());
    time.advance(0.2);
    // A larger i means more recently active, so bg3, bg4 and bg5 stay. The current tab is kept in
    // addition to those three.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(background[i]->hasPage(), i >= 3) << i;
    EXPECT_TRUE(current.hasPage());
}

TEST_F(Sleeping, memory_pressure_keeps_three_or_none_and_counts_in_the_toast)
{
    for (int i = 0; i < 4; ++i)
        awake("bg" + std::to_string(i)).updateRecord([&](TabRecord& r) { r.lastActive = time.now().plus(i); });
    // The mild form keeps the three most recent tabs, so one of four goes to sleep, without a
    // toast. The critical form takes the remaining three and says so.
    Browser::relieveMemoryPressure(false);
    EXPECT_FALSE(b->toast());
    int awakeCount = 0;
    for (auto& t : b->tabs())
        awakeCount += t->hasPage();
    EXPECT_EQ(awakeCount, 3);
    Browser::relieveMemoryPressure(true);
    EXPECT_EQ(b->toast(), "Memory is low: 3 background tabs went to sleep");
    Browser::relieveMemoryPressure(true);
    EXPECT_EQ(b->toast(), "Memory is low: 3 background tabs went to sleep"); // nothing left: no new toast

    // A sleep limit of zero means never, and even critical pressure respects it.
    settings.set("sleepMinutes", 0);
    Tab& t = awake("late");
    Browser::relieveMemoryPressure(true);
    EXPECT_TRUE(t.hasPage());
}

TEST_F(Sleeping, the_desktops_low_memory_warnings_reach_every_window)
{
    // A window opened later is served by the one listener the first window installed.
    auto second = open();
    for (int i = 0; i < 4; ++i)
        awake("bg" + std::to_string(i)).updateRecord([&](TabRecord& r) { r.lastActive = time.now().plus(i); });
    auto awakeCount = [&] {
        int n = 0;
        for (auto& t : b->tabs())
            n += t->hasPage();
        return n;
    };
    GMemoryMonitor* monitor = g_memory_monitor_dup_default();
    ASSERT_TRUE(monitor);
    // MEDIUM acts like relieveMemoryPressure(false), CRITICAL like relieveMemoryPressure(true).
    // Emitting a signal runs its handlers before the call returns, so the tabs can be counted
    // right after.
    g_signal_emit_by_name(monitor, "low-memory-warning", G_MEMORY_MONITOR_WARNING_LEVEL_MEDIUM);
    EXPECT_EQ(awakeCount(), 3);
    EXPECT_FALSE(b->toast());
    g_signal_emit_by_name(monitor, "low-memory-warning", G_MEMORY_MONITOR_WARNING_LEVEL_CRITICAL);
    EXPECT_EQ(awakeCount(), 0);
    EXPECT_EQ(b->toast(), "Memory is low: 3 background tabs went to sleep");
    // The dup call handed out a reference that the caller has to give back.
    g_object_unref(monitor);
}

TEST_F(Sleeping, no_spare_page_is_kept_or_made_while_memory_is_short)
{
    auto second = open();
    b->makeSparePage();
    second->makeSparePage();
    ASSERT_TRUE(b->hasSparePage());
    GMemoryMonitor* monitor = g_memory_monitor_dup_default();
    ASSERT_TRUE(monitor);
    // Even the lowest warning level drops the spares, in both windows.
    g_signal_emit_by_name(monitor, "low-memory-warning", G_MEMORY_MONITOR_WARNING_LEVEL_LOW);
    g_object_unref(monitor);
    EXPECT_FALSE(b->hasSparePage());
    EXPECT_FALSE(second->hasSparePage());

    // A new tab meanwhile builds its own page and asks for no spare to replace one.
    Tab& t = awake("during");
    EXPECT_TRUE(t.hasPage());
    b->makeSparePage();
    EXPECT_FALSE(b->hasSparePage());
    time.advance(Browser::memoryShortPeriod - 1);
    EXPECT_FALSE(b->hasSparePage());

    // A later warning pushes the return back; once the warnings stop, each window that
    // had a spare gets one again.
    Browser::noteLowMemory();
    // Call the period P. The first warning came at 0 and this one at P - 1, so the spares are due
    // at 2P - 1. This step ends at 2P - 2, one second short.
    time.advance(Browser::memoryShortPeriod - 1);
    EXPECT_FALSE(b->hasSparePage());
    time.advance(1);
    EXPECT_TRUE(b->hasSparePage());
    EXPECT_TRUE(second->hasSparePage());
    EXPECT_EQ(b->shortOfMemoryFor(), 0);
}
