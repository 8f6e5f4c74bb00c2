// The real program, started the way a person or another application starts it, on a
// desktop of its own (display and session bus) with a fresh profile.
#include "MainLoop.h"
#include "PageServer.h"
#include "PrivateDesktop.h"
#include "TempDir.h"

#include "model/Session.h"
#include "platform/Files.h"
#include "platform/JsonCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vimek::test {
namespace {

std::string program()
{
    const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
    return std::string(build ? build : ".") + "/src/vimek";
}

class BrowserLaunch : public ::testing::Test {
protected:
    BrowserLaunch()
    {
        for (const char* name : {"/one", "/two", "/three"})
            server.serveHtml(name, std::string("<title>Page ") + (name + 1) + "</title><p>" + (name + 1));
    }

    std::filesystem::path sessionFile() const { return profile.root().path() / "data" / "Vimek" / "session.json"; }

    // The saved session, once it is on disk and readable.
    std::optional<Session> session() const
    {
        auto text = files::read(sessionFile());
        if (!text)
            return std::nullopt;
        auto decoded = json::decode<Session>(*text);
        return decoded ? std::optional<Session>(*decoded) : std::nullopt;
    }

    std::vector<std::string> urls(const Session& s) const
    {
        std::vector<std::string> result;
        for (auto& t : s.tabs)
            result.push_back(t.url);
        return result;
    }

    std::optional<std::string> selectedURL(const Session& s) const
    {
        for (auto& space : s.spaces)
            if (space.id == s.activeSpace && space.activeTab)
                for (auto& t : s.tabs)
                    if (t.id == *space.activeTab)
                        return t.url;
        return std::nullopt;
    }

    // Waits until the saved session lists exactly `expected`, with the last one selected.
    bool sessionShows(const std::vector<std::string>& expected)
    {
        return pumpMainLoopUntil(
            [&] {
                auto s = session();
                return s && urls(*s) == expected && selectedURL(*s) == expected.back();
            },
            30);
    }

    void writeSettings(const std::string& json) const
    {
        std::filesystem::create_directories(profile.root().path() / "config" / "vimek");
        profile.root().write("config/vimek/settings.json", json);
    }

    // Fires an application action the way the menu item does, over the session bus.
    int activateAction(const std::string& action) const
    {
        return desktop.run({"gdbus", "call", "--session", "--dest", "org.vimek.Browser", "--object-path",
            "/org/vimek/Browser", "--method", "org.gtk.Actions.Activate", action, "[]", "{}"});
    }

    int pressKeys(const std::string& keys) const
    {
        return desktop.run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vimek$", "windowfocus", "--sync", "key",
            "--clearmodifiers", keys});
    }

    ScopedProfile profile;
    PrivateDesktop desktop;
    PageServer server;
};

TEST_F(BrowserLaunch, links_on_the_command_line_and_from_a_second_launch_become_tabs_in_order)
{
    ASSERT_TRUE(desktop.ok());
    auto first = desktop.start({program(), server.url("/one"), server.url("/two")});
    ASSERT_TRUE(sessionShows({server.url("/one"), server.url("/two")}));

    // A second launch hands its link to the running browser and ends at once.
    EXPECT_EQ(desktop.run({program(), server.url("/three")}), 0);
    ASSERT_TRUE(sessionShows({server.url("/one"), server.url("/two"), server.url("/three")}));
    EXPECT_TRUE(first.running());
    // The selected tab's page really loaded.
    EXPECT_TRUE(pumpMainLoopUntil([&] { return server.hits("/three") > 0; }));

    // SIGTERM takes the same way out as Quit: the session is saved and the program ends well.
    first.terminate();
    EXPECT_EQ(first.wait(), 0);
    auto s = session();
    ASSERT_TRUE(s);
    EXPECT_EQ(urls(*s).size(), 3u);
}

// A page that finished loading in an ordinary window is in the history after quit, even
// when the program ends before the history's own debounced save came due.
TEST_F(BrowserLaunch, visited_pages_reach_the_history_file_by_quit)
{
    ASSERT_TRUE(desktop.ok());
    auto browser = desktop.start({program(), server.url("/two")});
    ASSERT_TRUE(sessionShows({server.url("/two")}));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return server.hits("/two") > 0; }));
    // The visit is recorded when the page finishes; give the page a moment to get there.
    auto historyFile = profile.root().path() / "data" / "Vimek" / "history.json";
    bool recorded = pumpMainLoopUntil(
        [&] {
            auto s = session();
            return s && !s->tabs.empty() && s->tabs[0].title == "Page two";
        },
        30);
    ASSERT_TRUE(recorded);
    browser.terminate();
    EXPECT_EQ(browser.wait(), 0);
    auto text = files::read(historyFile);
    ASSERT_TRUE(text) << "no history file";
    EXPECT_NE(text->find(server.url("/two")), std::string::npos) << *text;
}

TEST_F(BrowserLaunch, new_tab_and_reopen_closed_tab_from_the_menu_and_their_keys)
{
    ASSERT_TRUE(desktop.ok());
    writeSettings(R"({"newTabPage": "url", "homepage": ")" + server.url("/three") + R"("})");
    auto browser = desktop.start({program(), server.url("/one"), server.url("/two")});
    ASSERT_TRUE(sessionShows({server.url("/one"), server.url("/two")}));

    // From the menu: the action its item fires.
    ASSERT_EQ(activateAction("close-tab"), 0);
    ASSERT_TRUE(sessionShows({server.url("/one")}));
    ASSERT_EQ(activateAction("reopen-closed-tab"), 0);
    ASSERT_TRUE(sessionShows({server.url("/one"), server.url("/two")}));
    ASSERT_EQ(activateAction("new-tab"), 0);
    ASSERT_TRUE(sessionShows({server.url("/one"), server.url("/two"), server.url("/three")}));

    // From the keyboard.
    ASSERT_EQ(pressKeys("ctrl+w"), 0);
    ASSERT_TRUE(sessionShows({server.url("/one"), server.url("/two")}));
    ASSERT_EQ(pressKeys("ctrl+shift+t"), 0);
    ASSERT_TRUE(sessionShows({server.url("/one"), server.url("/two"), server.url("/three")}));
    ASSERT_EQ(pressKeys("ctrl+t"), 0);
    ASSERT_TRUE(sessionShows({server.url("/one"), server.url("/two"), server.url("/three"), server.url("/three")}));
}

} // namespace
} // namespace vimek::test
