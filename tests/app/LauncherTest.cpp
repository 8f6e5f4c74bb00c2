#include "../model/BrowserFixture.h"

#include "app/ExternalLinks.h"
#include "app/Launcher.h"

namespace vimek::test {
namespace {

// The start-up order with hooks that write down what ran, and a content-blocker load that
// the test completes when it wants to.
class Launching : public BrowserFixture {
protected:
    Launching()
        : links({
              [this]() -> Browser* { return Browser::primary(); },
              [this]() -> Browser& { return openWindow(); },
              [this](Browser&) { steps.push_back("present"); },
              [this](Browser&, const std::string& url) { steps.push_back("little " + url); },
          })
    {
    }

    Browser& openWindow()
    {
        steps.push_back("window");
        windows.push_back(open());
        return *windows.back();
    }

    Launcher::Steps hooks()
    {
        Launcher::Steps s;
        s.buildMenu = [this] { steps.push_back("menu"); };
        s.startAgentServer = [this] { steps.push_back("agent"); };
        s.loadContentBlockers = [this](std::function<void()> done) {
            steps.push_back("blocker");
            blockerDone = std::move(done);
        };
        s.openWindow = [this](std::function<void(Browser&)> beforeShowing) -> Browser& {
            Browser& window = openWindow();
            if (beforeShowing)
                beforeShowing(window);
            tabsWhenShown = window.tabs().size();
            steps.push_back("shown");
            return window;
        };
        s.afterFirstWindow = [this](Browser&) { steps.push_back("after"); };
        s.showWelcomeTour = [this] { steps.push_back("welcome"); };
        return s;
    }

    std::vector<std::string> urls() const
    {
        std::vector<std::string> result;
        for (auto& t : windows.front()->tabs())
            result.push_back(t->record().url);
        return result;
    }

    std::vector<std::string> steps;
    std::vector<std::shared_ptr<Browser>> windows;
    std::function<void()> blockerDone;
    std::size_t tabsWhenShown = 0;
    ExternalLinks links;
};

TEST_F(Launching, the_first_window_waits_for_the_content_blocker)
{
    Launcher launcher(settings, links, hooks());
    launcher.launchSetup();
    EXPECT_EQ(steps, (std::vector<std::string>{"menu", "blocker"}));
    // Defaults are registered before anything else reads them.
    EXPECT_EQ(settings.stringValue("newTabPage"), "start");
    EXPECT_FALSE(launcher.finished());

    ASSERT_TRUE(blockerDone);
    blockerDone();
    EXPECT_TRUE(launcher.finished());
    EXPECT_EQ(steps, (std::vector<std::string>{"menu", "blocker", "window", "shown", "after", "welcome"}));
    // A second completion (a late store answer) opens nothing more.
    blockerDone();
    EXPECT_EQ(windows.size(), 1u);
}

TEST_F(Launching, the_agent_server_starts_only_when_switched_on_and_the_tour_only_once)
{
    settings.set("agentsEnabled", true);
    settings.set("welcomed", true);
    Launcher launcher(settings, links, hooks());
    launcher.launchSetup();
    blockerDone();
    EXPECT_EQ(steps, (std::vector<std::string>{"menu", "agent", "blocker", "window", "shown", "after"}));
}

TEST_F(Launching, links_that_arrive_early_open_in_order_after_the_session_is_restored)
{
    Session saved;
    Space space;
    saved.spaces.push_back(space);
    saved.activeSpace = space.id;
    TabRecord old = record(space.id, "https://restored.test/");
    saved.spaces[0].activeTab = old.id;
    saved.tabs.push_back(old);
    writeSession(saved);

    Launcher launcher(settings, links, hooks());
    launcher.launchSetup();
    links.open({"https://one.test/", "https://two.test/"});
    links.open({"https://three.test/"});
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(links.pending().size(), 3u);

    blockerDone();
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://restored.test/", "https://one.test/", "https://two.test/",
                          "https://three.test/"}));
    EXPECT_EQ(windows.front()->activeTab()->record().url, "https://three.test/");
    EXPECT_TRUE(links.pending().empty());
    // They were tabs before the window was shown, so their pages load while it is built.
    EXPECT_EQ(tabsWhenShown, 4u);
}

// The toolkit hands the command line's links over only after the first half has returned; a
// list found at once must not build the window before they are its tabs.
class ListFoundAtOnce : public Launching {
protected:
    Launcher::Steps quickHooks()
    {
        auto s = hooks();
        s.loadContentBlockers = [this](std::function<void()> done) {
            steps.push_back("blocker");
            done();
        };
        return s;
    }
};

TEST_F(ListFoundAtOnce, the_command_lines_links_are_tabs_before_the_window_is_shown)
{
    Launcher launcher(settings, links, quickHooks(), time);
    launcher.launchSetup();
    EXPECT_TRUE(windows.empty());
    EXPECT_FALSE(launcher.finished());
    links.open({"https://one.test/", "https://two.test/"});
    time.advance(0);
    ASSERT_TRUE(launcher.finished());
    EXPECT_EQ(steps, (std::vector<std::string>{"menu", "blocker", "window", "shown", "after", "welcome"}));
    EXPECT_EQ(tabsWhenShown, 2u);
    EXPECT_EQ(windows.front()->activeTab()->record().url, "https://two.test/");
}

// A launch that brings no link (the desktop starting the browser over its bus) still gets
// its window, on the next turn of the main loop.
TEST_F(ListFoundAtOnce, a_launch_without_links_still_opens_its_window)
{
    Launcher launcher(settings, links, quickHooks(), time);
    launcher.launchSetup();
    EXPECT_TRUE(windows.empty());
    time.advance(0);
    EXPECT_TRUE(launcher.finished());
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(tabsWhenShown, 0u);
}

TEST_F(Launching, links_after_start_up_go_to_the_front_window_or_a_new_one)
{
    Launcher launcher(settings, links, hooks());
    launcher.launchSetup();
    blockerDone();
    steps.clear();
    links.open({"https://later.test/"});
    EXPECT_EQ(steps, (std::vector<std::string>{"present"}));
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://later.test/"}));

    // With every window closed, a link opens a new ordinary window for itself.
    Browser::windowClosing(*windows.front());
    windows.clear();
    steps.clear();
    links.open({"https://again.test/"});
    EXPECT_EQ(steps, (std::vector<std::string>{"window", "present"}));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front()->activeTab()->record().url, "https://again.test/");
}

TEST_F(Launching, little_links_open_mini_windows_and_leave_the_window_as_it_was)
{
    settings.set("externalLinks", "little");
    Launcher launcher(settings, links, hooks());
    launcher.launchSetup();
    blockerDone();
    steps.clear();
    links.open({"https://little.test/", "https://other.test/"});
    EXPECT_EQ(steps, (std::vector<std::string>{"little https://little.test/", "little https://other.test/"}));
    EXPECT_TRUE(urls().empty());
}

TEST_F(Launching, glance_links_peek_over_the_current_tab_and_become_tabs_without_one)
{
    settings.set("externalLinks", "glance");
    Launcher launcher(settings, links, hooks());
    launcher.launchSetup();
    blockerDone();
    Browser& window = *windows.front();
    ASSERT_EQ(window.activeTab(), nullptr);

    // Nothing to peek over: the link becomes the window's selected tab.
    links.open({"https://first.test/"});
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://first.test/"}));
    EXPECT_EQ(window.peekTab(), nullptr);

    links.open({"https://peeked.test/"});
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://first.test/"}));
    ASSERT_NE(window.peekTab(), nullptr);
    EXPECT_EQ(window.peekTab()->record().url, "https://peeked.test/");
    EXPECT_EQ(window.activeTab()->record().url, "https://first.test/");
}

// The window's first keyboard goes to its page once it is on screen, which a loaded machine
// may reach only after the user has done something: a rename the user started by then keeps
// the keyboard, and so does the palette.
TEST_F(Launching, the_opening_focus_goes_to_the_page_unless_the_user_got_there_first)
{
    settings.set("welcomed", true);
    auto window = open();
    EXPECT_TRUE(asksWhatToOpen(*window));
    giveOpeningFocus(*window);
    ASSERT_TRUE(window->overlay());
    EXPECT_EQ(window->overlay()->mode, PaletteMode::NewTab) << "an empty window asks what to open";
    window->setOverlay(std::nullopt);

    Tab& tab = window->openTab(window->makeTab(record(window->activeSpaceID(), "https://one.test/")), nullptr);
    window->selectTab(tab);
    time.advance(0.01);
    auto* page = static_cast<FakePage*>(tab.page());
    ASSERT_TRUE(page);
    int before = page->focusCount;

    window->setRenamingTab(tab.id());
    giveOpeningFocus(*window);
    time.advance(0.01);
    EXPECT_EQ(page->focusCount, before) << "the name field keeps the keyboard";
    EXPECT_EQ(window->renamingTab(), tab.id());

    window->setRenamingTab(std::nullopt);
    window->setOverlay(Overlay{PaletteMode::Search});
    giveOpeningFocus(*window);
    time.advance(0.01);
    EXPECT_EQ(page->focusCount, before) << "the palette keeps the keyboard";

    window->setOverlay(std::nullopt);
    giveOpeningFocus(*window);
    time.advance(0.01);
    EXPECT_EQ(page->focusCount, before + 1);
}

} // namespace
} // namespace vimek::test
