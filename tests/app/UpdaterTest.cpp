/*
 * Runs the update checker from the request to the message the user sees, with the main loop turned
 * until each check has ended. A test serves a feed, stores its address in the settings and starts
 * a check. Then it looks at the status, the update found, the stored time of the last check and
 * the window's toast. Results arrive through the main loop, so they may be read only after the
 * wait.
 */
#include "../model/BrowserFixture.h"

#include "MainLoop.h"
#include "PageServer.h"
#include "app/Updater.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vimek::test {
namespace {

// The update check against feeds served on 127.0.0.1, read with the real HTTP client.
class UpdateCheck : public BrowserFixture {
protected:
    // The hook reads `window` when it is called, not here, so it can be handed over before the
    // body has opened the window.
    UpdateCheck()
        : updater(settings, time, http, "1.9", Updater::Hooks{[this] { return window.get(); }})
    {
        window = open();
        settings.set("updateFeedURL", server.url("/feed.json"));
        // Keeps every status in order, so a test can also see the message that stands only while a
        // check runs.
        updater.statusChanged().connect([this] { statuses.push_back(updater.status()); });
    }

    // Serving the path again replaces the earlier answer, which lets a test change the feed
    // between two checks.
    void serveFeed(const std::string& body, int status = 200)
    {
        server.serve("/feed.json", PageServer::Response{status, "application/json", body, {}});
    }

    // Runs one check and waits for its result.
    void checkAndWait(UpdateCheckMode mode = UpdateCheckMode::UserAsked)
    {
        statuses.clear();
        updater.check(mode);
        // check() sets the checking message before it returns, so this can't end early on the
        // result of the check before. A failed ASSERT leaves only this function, and the calling
        // test goes on.
        ASSERT_TRUE(runMainLoopUntil([&] { return updater.status() != Updater::checkingMessage; }));
    }

    // Empty when no check has been recorded, which the tests use to see that a failed check leaves
    // no time behind.
    std::optional<double> stamp() const
    {
        auto v = settings.value("updateLastChecked");
        return v ? std::optional<double>(v->get<double>()) : std::nullopt;
    }

    // Members are destroyed in reverse order, so `updater` goes before the window, the client and
    // the server that it works with.
    PageServer server;
    HttpClient http{2};
    std::shared_ptr<Browser> window;
    Updater updater;
    std::vector<std::string> statuses;
};

TEST_F(UpdateCheck, NewerVersionIsReadyAndToastsOnlyWhenAsked)
{
    serveFeed(R"({"version":"2.0","url":"https://updates.example/vimek-2.0.tar"})");
    checkAndWait(UpdateCheckMode::Quiet);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Checking…", "Vimek 2.0 is ready."}));
    ASSERT_TRUE(updater.available());
    EXPECT_EQ(updater.available()->version, "2.0");
    EXPECT_FALSE(window->toast());
    ASSERT_TRUE(stamp());
    // Compares with the clock read again after the check, so the fixture's clock has to stand
    // still in between.
    EXPECT_DOUBLE_EQ(*stamp(), time.now().unix());

    // The same version is found again. A find that is already known still gets a toast when the
    // user asked for the check.
    checkAndWait(UpdateCheckMode::UserAsked);
    EXPECT_EQ(window->toast(), std::optional<std::string>("Vimek 2.0 is ready."));
}

TEST_F(UpdateCheck, EqualOrOlderIsTheLatestAndKeepsAnEarlierFind)
{
    for (const char* version : {"1.9", "1.8.9"}) {
        // Cleared in each round, so the stamp found below must come from this check.
        settings.set("updateLastChecked", nullptr);
        serveFeed(std::string(R"({"version":")") + version + R"(","url":"https://u.example/"})");
        checkAndWait();
        EXPECT_EQ(updater.status(), "You have the latest version (1.9).") << version;
        EXPECT_TRUE(stamp()) << version;
        EXPECT_FALSE(window->toast());
    }
    EXPECT_FALSE(updater.available());

    serveFeed(R"({"version":"2.0","url":"https://u.example/"})");
    checkAndWait();
    // The status describes the latest check, while available() keeps the earlier find. After 2.0
    // and then 1.9 the status says that 1.9 is the latest, and 2.0 is still on offer.
    serveFeed(R"({"version":"1.9","url":"https://u.example/"})");
    checkAndWait();
    EXPECT_EQ(updater.status(), "You have the latest version (1.9).");
    ASSERT_TRUE(updater.available());
    EXPECT_EQ(updater.available()->version, "2.0");
}

TEST_F(UpdateCheck, AnythingButAFeedIsUnreachableAndLeavesTheStamp)
{
    server.serve("/moved", PageServer::Response{302, "text/plain", "", {{"Location", "http://updates.example/f.json"}}});
    // Four hops, one more than the check follows.
    for (int i = 0; i < 4; ++i)
        server.serve("/hop" + std::to_string(i),
            PageServer::Response{302, "text/plain", "", {{"Location", "/hop" + std::to_string(i + 1)}}});
    // The end of the chain holds a valid feed. If the check followed one hop too many it would
    // report 2.0; the hit count at the end shows that it never asked for this page.
    server.serve("/hop4", PageServer::Response{200, "application/json", R"({"version":"2.0","url":"https://u/"})", {}});
    const std::string valid = R"({"version":"2.0","url":"https://u.example/"})";
    struct Case {
        const char* name;
        std::string path;
        PageServer::Response response;
    };
    // The 404 case and the 65 KiB case carry well-formed feeds, so only the status code and the
    // size can be the reason for refusing them.
    std::vector<Case> cases = {
        {"no url", "/feed.json", {200, "application/json", R"({"version":"2.0"})", {}}},
        {"not JSON", "/feed.json", {200, "text/html", "<html>soon</html>", {}}},
        {"a 404 with a feed body", "/feed.json", {404, "application/json", valid, {}}},
        {"65 KiB", "/feed.json",
            {200, "application/json", R"({"version":"2.0","url":"https://u/","notes":")" + std::string(65 * 1024, 'x') + "\"}", {}}},
        {"a redirect to http", "/moved", {}},
        {"four redirects", "/hop0", {}},
    };
    for (auto& c : cases) {
        if (c.path == "/feed.json")
            server.serve(c.path, c.response);
        settings.set("updateFeedURL", server.url(c.path));
        checkAndWait();
        EXPECT_EQ(updater.status(), Updater::unreachableMessage) << c.name;
        // A failed check isn't recorded, so it doesn't put off the next launch check.
        EXPECT_FALSE(stamp()) << c.name;
        EXPECT_FALSE(updater.available()) << c.name;
    }
    EXPECT_EQ(server.hits("/hop4"), 0);
}

TEST_F(UpdateCheck, FollowsAFewRedirectsOnThisMachine)
{
    // The relative Location is resolved against the server's own address, so the target is still
    // on this machine and plain http is allowed for it.
    server.serve("/old", PageServer::Response{301, "text/plain", "", {{"Location", "/feed.json"}}});
    serveFeed(R"({"version":"2.0","url":"https://u.example/"})");
    settings.set("updateFeedURL", server.url("/old"));
    checkAndWait();
    EXPECT_EQ(updater.status(), "Vimek 2.0 is ready.");
}

TEST_F(UpdateCheck, ASilentServerTimesOut)
{
    // A listener that takes connections but never answers.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The port stays 0, so the system picks a free one. getsockname below reads it back for the
    // feed address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections for a listening socket without accept() being called. The
    // client therefore connects and then waits for an answer, which is the case wanted here rather
    // than a refused connection.
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    settings.set("updateFeedURL", "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/feed.json");

    HttpClient quick{1};
    // The hooks are left empty, so a check asked for by the user must also come to its end with no
    // window to show a toast in.
    Updater shortWait(settings, time, quick, "1.9", {});
    shortWait.check(UpdateCheckMode::UserAsked);
    // Also pins down what checkAndWait relies on: the checking message is set by the time check()
    // returns.
    EXPECT_EQ(shortWait.status(), Updater::checkingMessage);
    EXPECT_TRUE(runMainLoopUntil([&] { return shortWait.status() != Updater::checkingMessage; }, nullptr, 20));
    EXPECT_EQ(shortWait.status(), Updater::unreachableMessage);
    EXPECT_FALSE(stamp());
    close(fd);
}

TEST_F(UpdateCheck, NoFeedAddressMakesNoRequest)
{
    for (const char* address : {"", "not a url", "http://updates.example/f.json"}) {
        settings.set("updateFeedURL", address);
        updater.check(UpdateCheckMode::UserAsked);
        // The problem is reported before check() returns, so there is nothing to wait for.
        EXPECT_EQ(updater.status(), *feedAddressProblem(address)) << address;
    }
    // A null value takes the setting away, which gives the same message as an empty address.
    settings.set("updateFeedURL", nullptr);
    updater.check(UpdateCheckMode::UserAsked);
    EXPECT_EQ(updater.status(), noUpdateFeedMessage);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdateCheck, LaunchCheckRunsOnlyADayAfterTheLast)
{
    serveFeed(R"({"version":"1.9","url":"https://u.example/"})");
    struct Case {
        const char* name;
        std::optional<double> ago; // none: never checked
        bool requests;
    };
    // A day is 86400 s, so the first two cases lie one second on either side of it. A stamp in the
    // future, as after the clock was set back, counts as due; otherwise no check would run until
    // that time had passed.
    for (auto c : std::initializer_list<Case>{
             {"86399 s ago", 86399, false},
             {"86401 s ago", 86401, true},
             {"never", std::nullopt, true},
             {"in the future", -3600, true},
         }) {
        if (c.ago)
            settings.set("updateLastChecked", time.now().unix() - *c.ago);
        else
            settings.set("updateLastChecked", nullptr);
        // Hits add up over the cases, so only the difference belongs to this one.
        const int before = server.hits("/feed.json");
        updater.checkIfDue();
        // Where no request is expected there is no status to wait for. The loop is drained
        // instead, so that a wrong request would have a chance to reach the server before the
        // count.
        if (c.requests)
            ASSERT_TRUE(runMainLoopUntil([&] { return updater.status() != Updater::checkingMessage; })) << c.name;
        else
            drainMainLoop();
        EXPECT_EQ(server.hits("/feed.json") - before, c.requests ? 1 : 0) << c.name;
    }
}

TEST_F(UpdateCheck, OpenDownloadOpensOnlyHttpsInATab)
{
    auto& first = window->newTab(std::string("https://one.example/"));
    window->newTab(std::string("https://two.example/"));
    // With the first of two tabs selected, the download has to open at index 1, next to the
    // current tab, and not at the end.
    window->selectTab(first);
    updater.openDownload(); // nothing found yet
    EXPECT_EQ(window->tabs().size(), 2u);
    // A feed whose download is not https is refused, and says so, rather than offering a
    // Download that goes nowhere.
    for (const char* url : {"http://u.example/v.tar", "file:///tmp/v.tar", "javascript:alert(1)", ""}) {
        // Removes the toast of the round before, so the one checked below comes from this check.
        window->dismissToast();
        serveFeed(std::string(R"({"version":"2.0","url":")") + url + "\"}");
        checkAndWait();
        EXPECT_FALSE(updater.available()) << url;
        EXPECT_EQ(updater.status(), Updater::insecureDownloadMessage) << url;
        EXPECT_EQ(window->toast(), std::optional<std::string>(Updater::insecureDownloadMessage)) << url;
        // A refused download leaves nothing to open, so the number of tabs must not change.
        updater.openDownload();
        EXPECT_EQ(window->tabs().size(), 2u) << url;
    }
    serveFeed(R"({"version":"2.0","url":"https://u.example/v.tar"})");
    checkAndWait();
    updater.openDownload();
    ASSERT_EQ(window->tabs().size(), 3u);
    EXPECT_EQ(window->tabs()[1]->record().url, "https://u.example/v.tar");
    EXPECT_EQ(window->activeTab(), window->tabs()[1].get());
}

} // namespace
} // namespace vimek::test
