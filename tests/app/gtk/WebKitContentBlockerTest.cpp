/*
 * Runs the content blocker against WebKit's real rule list store and checks the outcome by loading
 * pages. Rule text and settings go into a blocker, which has the store look up or compile a list;
 * that list is installed in a new web view, and the server's hit counter tells whether the script
 * was requested. A counting wrapper around the store shows whether a list was reused or compiled.
 * Reloading is asynchronous, so tests wait for its completion before they look at the current
 * list.
 */
#include "MainLoop.h"
#include "PageServer.h"
#include "TempDir.h"

#include "app/ContentBlocker.h"
#include "app/gtk/WebKitContentRuleListStore.h"
#include "platform/Files.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vimek;
using json::Json;

namespace {

// Blocks scripts from the host 127.0.0.1; the test page itself is served as "localhost".
constexpr const char* loopbackScriptRule =
    R"([{"trigger":{"url-filter":"^[^:]+://+([^:/]+\\.)?127\\.0\\.0\\.1[:/]","resource-type":["script"]},"action":{"type":"block"}}])";

// Counts what reaches the engine's store, to tell a lookup from a compilation.
class CountingStore final : public ContentRuleListStore {
public:
    // Passes every call on to a real store in the given folder, so the tests see the engine's true
    // behaviour and files.
    explicit CountingStore(const std::filesystem::path& folder)
        : m_inner(folder)
    {
    }
    int compiles = 0;
    int imports = 0;
    void lookup(const std::string& id, std::function<void(CompiledRuleListPtr)> done) override { m_inner.lookup(id, std::move(done)); }
    void compile(const std::string& id, const std::string& text, std::function<void(Result<CompiledRuleListPtr>)> done) override
    {
        // Counted before the call goes on, so a compilation that fails counts too.
        ++compiles;
        m_inner.compile(id, text, std::move(done));
    }
    // Not counted: a list found in the shipped folder leaves both counters at 0.
    void lookupShipped(const std::filesystem::path& folder, const std::string& id,
        std::function<void(CompiledRuleListPtr)> done) override
    {
        m_inner.lookupShipped(folder, id, std::move(done));
    }
    bool importList(const std::filesystem::path& folder, const std::string& id) override
    {
        ++imports;
        return m_inner.importList(folder, id);
    }
    void identifiers(std::function<void(std::vector<std::string>)> done) override { m_inner.identifiers(std::move(done)); }
    void remove(const std::string& id, std::function<void()> done) override { m_inner.remove(id, std::move(done)); }

private:
    WebKitContentRuleListStore m_inner;
};

// Without the variable, the folder is two levels above the running program: /build/tests/unit
// gives /build.
std::filesystem::path buildDirectory()
{
    const char* buildDir = std::getenv("VIMEK_TEST_BUILD_DIR");
    return buildDir ? std::filesystem::path(buildDir)
                    : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// `dir` is declared first because the settings file and the store folder lie in it.
struct WebKitContentBlockerFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
    test::PageServer server;
    // Outlives any single store object, so a second store on the same folder stands for the next
    // launch.
    std::filesystem::path storeFolder = dir / "ContentFilters";

    static void SetUpTestSuite() { gtk_init(); }

    WebKitContentBlockerFixture()
    {
        settings.registerDefaults({{"adblock", true}, {"blockThirdPartyScripts", false}});
        // The script's address uses the server's default host, which the rule matches, while the
        // page is opened as localhost, which it does not. Only the script can be blocked.
        server.serve("/page.html", {200, "text/html",
            "<html><body><script src=\"" + server.url("/blocked.js") + "\"></script>page</body></html>"});
        server.serve("/blocked.js", {200, "application/javascript", "document.title = 'ran';"});
    }

    // Reloads and waits for the completion.
    void reload(ContentBlocker& blocker)
    {
        bool done = false;
        blocker.reload([&] { done = true; });
        // The long limit leaves time for compiling a large list. A failed ASSERT leaves only this
        // helper, so callers still check the current list themselves.
        ASSERT_TRUE(test::pumpMainLoopUntil([&] { return done; }, 60));
    }

    // Loads the page as "localhost" in a fresh view with the given list installed, and
    // answers whether the blocked script was asked for.
    bool pageFetchesScript(const CompiledRuleListPtr& list)
    {
        WebKitUserContentManager* manager = webkit_user_content_manager_new();
        installRuleList(manager, list);
        // An ephemeral session starts with no cache. A script served from a cache would never
        // reach the server and would look blocked.
        WebKitNetworkSession* session = webkit_network_session_new_ephemeral();
        // Session and content manager can be set only while the view is constructed, hence
        // g_object_new.
        GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session,
            "user-content-manager", manager, nullptr));
        // The view goes into no window, so its floating reference is taken over here and released
        // at the end.
        g_object_ref_sink(view);
        bool finished = false;
        g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer flag) {
            if (event == WEBKIT_LOAD_FINISHED)
                *static_cast<bool*>(flag) = true;
        }), &finished);
        // The server counts over the whole test, so only growth matters: 1 before and 2 after
        // means this load asked for the script.
        int before = server.hits("/blocked.js");
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), server.url("/page.html", "localhost").c_str());
        EXPECT_TRUE(test::pumpMainLoopUntil([&] { return finished; }));
        EXPECT_GE(server.hits("/page.html"), 1);
        bool fetched = server.hits("/blocked.js") > before;
        // The handler holds the address of a local variable and must be gone before the view is
        // torn down and the function returns.
        g_signal_handlers_disconnect_by_data(view, &finished);
        g_object_unref(view);
        g_object_unref(session);
        g_object_unref(manager);
        return fetched;
    }
};

} // namespace

TEST_F(WebKitContentBlockerFixture, BlocksALoopbackScriptExceptOnAnAllowedHost)
{
    CountingStore store(storeFolder);
    ContentBlocker blocker(store, settings, [] { return std::optional<std::string>(loopbackScriptRule); });
    reload(blocker);
    ASSERT_TRUE(blocker.current()) << (blocker.lastError() ? blocker.lastError()->message : "");
    EXPECT_FALSE(pageFetchesScript(blocker.listToInstall()));
    // The counter-check: without a list the same page does fetch the script, so the result above
    // is due to the rule.
    EXPECT_TRUE(pageFetchesScript(nullptr));

    // Written in capitals while the page's host is lower case, so the match must ignore case.
    settings.set("adblockAllowedSites", Json::array({"LOCALHOST"}));
    reload(blocker);
    // One compilation for each reload: the allowed host changes the list, so the first compiled
    // one cannot be reused.
    EXPECT_EQ(store.compiles, 2);
    EXPECT_TRUE(pageFetchesScript(blocker.listToInstall()));
}

TEST_F(WebKitContentBlockerFixture, ASecondLaunchFindsTheCompiledListAndStaleListsGo)
{
    std::string firstIdentifier;
    {
        CountingStore store(storeFolder);
        ContentBlocker blocker(store, settings, [] { return std::optional<std::string>(loopbackScriptRule); });
        reload(blocker);
        ASSERT_TRUE(blocker.current());
        EXPECT_EQ(store.compiles, 1);
        firstIdentifier = blocker.current()->identifier();
    }
    {
        // The first store and blocker are gone by now; only the files in the folder can supply the
        // list without compiling.
        CountingStore store(storeFolder);
        ContentBlocker blocker(store, settings, [] { return std::optional<std::string>(loopbackScriptRule); });
        reload(blocker);
        ASSERT_TRUE(blocker.current());
        EXPECT_EQ(store.compiles, 0);
        EXPECT_EQ(blocker.current()->identifier(), firstIdentifier);
        EXPECT_FALSE(pageFetchesScript(blocker.listToInstall()));

        // This setting leads to a different list, which needs one compilation and leaves the
        // earlier list stale.
        settings.set("blockThirdPartyScripts", true);
        reload(blocker);
        EXPECT_EQ(store.compiles, 1);
        std::vector<std::string> names;
        bool listed = false;
        // The stale list may go only after the reload has completed, so the names are asked for
        // repeatedly. `listed` is true while an answer is awaited, which keeps requests from
        // piling up. An answer with two names sets it back to false and the next turn asks again;
        // one name ends the wait.
        ASSERT_TRUE(test::pumpMainLoopUntil([&] {
            if (!listed) {
                listed = true;
                store.identifiers([&](std::vector<std::string> found) {
                    names = std::move(found);
                    if (names.size() != 1)
                        listed = false;
                });
            }
            return names.size() == 1;
        }));
        EXPECT_EQ(names.front(), blocker.current()->identifier());
    }
}

TEST_F(WebKitContentBlockerFixture, AnInvalidListKeepsThePreviousOne)
{
    CountingStore store(storeFolder);
    std::string text = loopbackScriptRule;
    // The text is captured by reference, so changing it below changes what the next reload reads.
    ContentBlocker blocker(store, settings, [&] { return std::optional<std::string>(text); });
    reload(blocker);
    auto previous = blocker.current();
    ASSERT_TRUE(previous);
    // An unclosed group is not a valid pattern, so the compilation fails.
    text = R"([{"trigger":{"url-filter":"("},"action":{"type":"block"}}])";
    reload(blocker);
    EXPECT_TRUE(blocker.lastError());
    // Compares pointers: the very same list object stays in use, not an equal one compiled again.
    EXPECT_EQ(blocker.current(), previous);
}

TEST_F(WebKitContentBlockerFixture, TheShippedListCompiles)
{
    auto shipped = files::read(buildDirectory() / "resources" / "adblock.json");
    ASSERT_TRUE(shipped) << shipped.error().message;
    CountingStore store(storeFolder);
    ContentBlocker blocker(store, settings, [&] { return std::optional<std::string>(*shipped); });
    reload(blocker);
    ASSERT_TRUE(blocker.current()) << (blocker.lastError() ? blocker.lastError()->message : "");
}

TEST_F(WebKitContentBlockerFixture, AFreshProfileUsesTheShippedStoreWhereItLies)
{
    const auto resources = buildDirectory() / "resources";
    const auto shippedFolder = resources / "ContentFilters";
    auto digestText = files::read(shippedFolder / "adblock.json.digest");
    ASSERT_TRUE(digestText) << "the build ships no digest: " << digestText.error().message;
    auto digest = parseDigest(*digestText);
    ASSERT_TRUE(digest);
    // Counts how often the rule text is fetched. Finding the list by its digest must not need the
    // text.
    int reads = 0;
    CountingStore store(storeFolder);
    ContentBlocker blocker(store, settings, [&] {
        ++reads;
        return std::optional<std::string>(*files::read(resources / "adblock.json"));
    }, [&] { return std::optional<std::filesystem::path>(shippedFolder); });
    blocker.setShippedDigest([&] { return digest; });
    bool done = false;
    blocker.reload([&] { done = true; }, ContentBlocker::Wait::Briefly);
    ASSERT_TRUE(test::pumpMainLoopUntil([&] { return done; }, 60));
    ASSERT_TRUE(blocker.current()) << "the shipped store was not taken";
    EXPECT_EQ(store.compiles, 0);
    EXPECT_EQ(store.imports, 0);
    // Named from the digest alone, as the list compiled at build time is named.
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(std::filesystem::exists(shippedFolder / ("ContentRuleList-" + blocker.current()->identifier())));
    EXPECT_EQ(blocker.protection(), ContentBlocker::Protection::On);
    // The list is used from the shipped folder, so no copy of it may appear in the profile's own
    // store.
    EXPECT_FALSE(std::filesystem::exists(storeFolder / ("ContentRuleList-" + blocker.current()->identifier())));
}

TEST_F(WebKitContentBlockerFixture, ASpoiledShippedStoreStillEndsInAWorkingList)
{
    struct Case {
        const char* name;
        // Spoils the shipped file the way another WebKit build or a broken copy would.
        std::function<void(const std::filesystem::path&)> spoil;
        // The engine rebuilds a list of another version of its own from the source kept in
        // the file; a file it cannot read at all is compiled again by the blocker.
        int compiles;
    };
    const Case cases[] = {
        {"made by another engine version", [](const std::filesystem::path& file) {
             // Overwrites the first four bytes and keeps the rest, so the source stored in the
             // file is still there to rebuild from. The blocker then asks for no compilation. The
             // other case keeps just 8 bytes, which leaves no source, and expects one.
             std::string text = *files::read(file);
             text.replace(0, 4, "\xff\xff\xff\x7f");
             ASSERT_TRUE(files::writeAtomically(file, text));
         }, 0},
        {"cut short", [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 8); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders for each case, so neither a spoiled file nor a repaired list carries over to
        // the next.
        test::TempDir scratch;
        const auto shippedFolder = scratch / "shipped";
        std::string identifier;
        {
            // The shipped store, made the way the build makes it.
            CountingStore maker(shippedFolder);
            ContentBlocker blocker(maker, settings, [] { return std::optional<std::string>(loopbackScriptRule); });
            reload(blocker);
            ASSERT_TRUE(blocker.current());
            identifier = blocker.current()->identifier();
        }
        // Done after the maker's store is gone and before the new one looks, so the blocker below
        // meets the file already spoiled.
        c.spoil(shippedFolder / ("ContentRuleList-" + identifier));

        // An empty profile: the list can come only from the shipped folder or from a new
        // compilation.
        CountingStore store(scratch / "profile");
        ContentBlocker blocker(store, settings, [] { return std::optional<std::string>(loopbackScriptRule); },
            [&] { return std::optional<std::filesystem::path>(shippedFolder); });
        bool done = false;
        blocker.reload([&] { done = true; }, ContentBlocker::Wait::Briefly);
        ASSERT_TRUE(test::pumpMainLoopUntil([&] { return done; }, 60));
        // With a brief wait the completion may come before a list is ready, so the list itself is
        // awaited before the counts are checked.
        ASSERT_TRUE(test::pumpMainLoopUntil([&] { return blocker.current() != nullptr; }, 60));
        EXPECT_EQ(store.compiles, c.compiles);
        EXPECT_EQ(blocker.protection(), ContentBlocker::Protection::On);
        // A list being present is not enough; the recovered one must really block the script.
        EXPECT_FALSE(pageFetchesScript(blocker.listToInstall()));
    }
}
