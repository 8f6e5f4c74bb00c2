/*
 * Checks which windows and tabs extensions can see, what they learn about them, and how the API
 * object turns named calls into answers and events. The early tests call the extensiontabs
 * functions directly on real windows. The last one sends JSON through ExtensionApi and compares
 * the results with the same windows. Private windows are mixed in throughout to show that ordinary
 * ones are offered in their place.
 */
#include "../../model/BrowserFixture.h"
#include "downloads/extensions/ExtensionApi.h"
#include "downloads/extensions/ExtensionTabs.h"
#include "downloads/extensions/Extensions.h"
#include "model/WindowEvents.h"

namespace vimek::test {
namespace {

namespace tabs = extensiontabs;
using nlohmann::json;

class ExtensionTabsTest : public BrowserFixture {
protected:
    // A window with tabs at `urls`, each given a page unless its address starts with "-".
    std::shared_ptr<Browser> window(Privacy privacy, std::vector<std::string> urls)
    {
        auto made = open(privacy);
        for (const auto& url : urls) {
            // The dash is only a marker: it is cut off before the record is made, and the tab is
            // never loaded, so it has no page.
            bool sleeping = url.starts_with("-");
            Tab& t = made->openTab(made->makeTab(made->freshRecord(sleeping ? url.substr(1) : url)));
            if (!sleeping)
                t.load();
        }
        // Tests count on the first tab being current, whatever opening the others selected. The
        // check is needed because front() on an empty list is undefined.
        if (!made->tabs().empty())
            made->selectTab(*made->tabs().front());
        return made;
    }
    // Grants the "tabs" permission and no address patterns, which is enough to read the address of
    // every tab that is offered.
    ExtensionAccess everything{{"tabs"}, {}};
};

TEST_F(ExtensionTabsTest, PrivateWindowsAreNeverOffered)
{
    auto first = window(Privacy::Ordinary, {"https://a.test/"});
    auto secret = window(Privacy::Private, {"https://secret.test/"});
    auto second = window(Privacy::Ordinary, {"https://b.test/"});
    EXPECT_EQ(tabs::windows(), (std::vector<Browser*>{first.get(), second.get()}));
    // The fallback is the first ordinary window, not the one opened after the private window.
    EXPECT_EQ(tabs::focusedWindow(secret.get()), first.get()) << "the front private window is not handed over";
    EXPECT_EQ(tabs::focusedWindow(second.get()), second.get());
    EXPECT_EQ(tabs::focusedWindow(nullptr), first.get());

    // An empty filter matches everything offered, so two of the three open tabs come back, one
    // from each ordinary window.
    auto listed = tabs::query(json::object(), first.get(), everything);
    ASSERT_EQ(listed.size(), 2u);
    for (auto [w, t] : listed)
        EXPECT_NE(t->record().url, "https://secret.test/");
    // The shared pointers still hold all three windows, so the null below comes from the reset and
    // not from windows being destroyed.
    Browser::resetAllForTesting();
    EXPECT_EQ(tabs::focusedWindow(nullptr), nullptr);
}

TEST_F(ExtensionTabsTest, TabsAreOfferedOnceTheyHaveAPageAndCountedAcrossSpaces)
{
    // Window positions are 0 for a.test, 1 for the sleeping tab and 2 for the unparsable address.
    // Leaving out the sleeper makes offered[1] the tab at position 2, so the two kinds of index
    // must not be mixed.
    auto w = window(Privacy::Ordinary, {"https://a.test/", "-https://asleep.test/", "not a url"});
    auto offered = tabs::tabsOf(*w);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(tabs::indexInWindow(*w, *offered[1]), 2) << "the index counts tabs without a page";
    json a = tabs::describeTab(*w, *offered[0], everything);
    EXPECT_EQ(a["url"], "https://a.test/");
    EXPECT_EQ(a["index"], 0);
    EXPECT_EQ(a["windowId"], tabs::windowNumber(*w));
    json broken = tabs::describeTab(*w, *offered[1], everything);
    EXPECT_FALSE(broken.contains("url")) << "an address that does not parse is not told";
    // The id told to an extension must lead back to the same tab, since later calls name a tab by
    // that number alone.
    EXPECT_EQ(tabs::tabByNumber(a["id"].get<int>()).second, offered[0]);

    // Without "tabs" or a matching pattern an extension learns neither address nor title.
    json hidden = tabs::describeTab(*w, *offered[0], ExtensionAccess{});
    EXPECT_FALSE(hidden.contains("url"));
    EXPECT_FALSE(hidden.contains("title"));
    // A matching host pattern reveals the address even without the "tabs" permission.
    json matched = tabs::describeTab(*w, *offered[0], ExtensionAccess{{}, {"*://a.test/*"}});
    EXPECT_EQ(matched["url"], "https://a.test/");
}

TEST_F(ExtensionTabsTest, OpeningATabPlacesItAfterTheCurrentOne)
{
    EXPECT_EQ(tabs::openTab(nullptr, "https://x.test/", true, false), nullptr);
    auto w = window(Privacy::Ordinary, {"https://a.test/", "https://b.test/"});
    Tab* current = w->activeTab();
    // The last two arguments are active and pinned: this tab opens pinned in the background, so
    // the selection must stay where it was.
    Tab* made = tabs::openTab(w.get(), "https://new.test/", false, true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->record().pinned);
    EXPECT_EQ(made->record().homeURL, "https://new.test/");
    EXPECT_TRUE(made->hasPage()) << "it starts loading in the background";
    EXPECT_EQ(w->activeTab(), current);

    Tab* shown = tabs::openTab(w.get(), "https://shown.test/", true, false);
    EXPECT_EQ(w->activeTab(), shown);
    // The current tab is at index 0, so the new one takes index 1, ahead of the background tab
    // opened earlier.
    EXPECT_EQ(w->tabs()[1].get(), shown);
}

TEST_F(ExtensionTabsTest, ExtensionsOpenOnlyWebPagesAndTheirOwn)
{
    // Schemes compare without regard to case, and an extension address passes only when its host
    // is the caller's own id. Addresses with neither a web nor an extension scheme are refused, as
    // is the empty string.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://a.test/", true},
        {"HTTP://a.test/", true},
        {"vimek-extension://ME/options.html", true},
        {"vimek-extension://OTHER/options.html", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"vimek://settings", false},
        {"about:blank", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tabs::mayOpen(c.url, "ME"), c.allowed) << c.url;
}

TEST_F(ExtensionTabsTest, TheApiAnswersTabsAndWindowsAndRejectsTheRest)
{
    TempDir folder;
    folder.write("ME/manifest.json", R"({"manifest_version": 3, "name": "Me", "version": "1", "permissions": ["tabs", "storage"]})");
    Extensions extensions({folder.path(), &settings, nullptr, "https://store.invalid"});
    // The grant has to cover both permissions in the manifest, or the Ask::No load below is
    // refused.
    extensions.approvals().approve("ME", {{"tabs", "storage"}, {}});
    extensions.loadFolder(folder / "ME", Ask::No, [](Result<void> r) { ASSERT_TRUE(r); });
    auto w = window(Privacy::Ordinary, {"https://a.test/", "https://b.test/"});
    auto secret = window(Privacy::Private, {"https://secret.test/"});
    std::vector<std::pair<std::string, json>> events;
    // The window callback returns the private window on purpose. Calls about the current window
    // must then fall back to the ordinary one instead of exposing it.
    ExtensionApi api({&extensions, [&] { return secret.get(); }, folder / "storage", {},
        [&](const std::string&, const std::string& event, const json& args) { events.push_back({event, args}); }, {}});
    // Folds both outcomes into one JSON value: a failure becomes {"error": text}, and success
    // without a value becomes null. The locals are read as soon as handle returns, so the answer
    // has to arrive during the call.
    auto call = [&](const std::string& name, json args) {
        std::optional<json> value;
        std::optional<std::string> error;
        api.handle({"ME"}, {{"api", name}, {"args", args}}, [&](std::optional<json> v, std::optional<std::string> e) {
            value = v;
            error = e;
        });
        return error ? json{{"error", *error}} : value.value_or(json());
    };
    json active = call("tabs.query", json::array({{{"active", true}, {"currentWindow", true}}}));
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]["url"], "https://a.test/");
    EXPECT_EQ(call("windows.getAll", json::array()).size(), 1u);
    EXPECT_EQ(call("windows.getCurrent", json::array())["id"], tabs::windowNumber(*w));

    EXPECT_EQ(call("tabs.create", json::array({{{"url", "file:///etc/passwd"}}}))["error"],
        "Extensions can open web pages and their own pages only.");
    // A relative address is resolved against the calling extension before the permission check, so
    // "options.html" passes as its own page.
    json created = call("tabs.create", json::array({{{"url", "options.html"}, {"active", false}}}));
    EXPECT_EQ(created["url"], "vimek-extension://ME/options.html");
    EXPECT_EQ(w->tabs().size(), 3u);
    // The tab was created in the background, so this update is what makes it current and sends the
    // activation event.
    call("tabs.update", json::array({created["id"], {{"active", true}}}));
    EXPECT_EQ(w->activeTab()->record().url, "vimek-extension://ME/options.html");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "tabs.onActivated");
    EXPECT_EQ(events.back().second[0]["tabId"], created["id"]);
    call("tabs.remove", json::array({created["id"]}));
    EXPECT_EQ(w->tabs().size(), 2u);
    EXPECT_EQ(events.back().first, "tabs.onActivated") << "closing the current tab selects another";

    // Setting has nothing to return, so the helper gives null; an error would have been an object.
    EXPECT_TRUE(call("storage.local.set", json::array({{{"colour", "red"}}})).is_null());
    EXPECT_EQ(call("storage.local.get", json::array({"colour"})), json({{"colour", "red"}}));
    // An object argument lists keys with their defaults: "missing" was never stored, so its 3
    // comes back.
    EXPECT_EQ(call("storage.local.get", json::array({{{"missing", 3}}})), json({{"missing", 3}}));
    EXPECT_EQ(call("runtime.getURL", json::array({"/a.html"})), "vimek-extension://ME/a.html");
    EXPECT_EQ(call("runtime.getManifest", json::array())["name"], "Me") << call("runtime.getManifest", json::array()).dump();
    EXPECT_EQ(call("bookmarks.getTree", json::array())["error"], "Not supported in Vimek.");
    EXPECT_EQ(call("webRequest.onBeforeRequest", json::array())["error"], "Not supported in Vimek.");

    // Options of the wrong type take their defaults rather than throw out of the call.
    json quiet = call("tabs.create", json::array({{{"url", "options.html"}, {"active", "yes"}, {"pinned", 1}}}));
    EXPECT_EQ(quiet["url"], "vimek-extension://ME/options.html");
    // Closes the extra tab so that the calls below run on the two original tabs again.
    call("tabs.remove", json::array({quiet["id"]}));
    // The options stand first here, with no tab id before them, and the call must still work.
    EXPECT_FALSE(call("tabs.reload", json::array({{{"bypassCache", "yes"}}})).contains("error"));
    EXPECT_EQ(call("windows.getAll", json::array({{{"populate", "yes"}}})).size(), 1u);

    std::optional<std::string> stranger;
    // The caller's id is checked against the loaded extensions, so even a supported call gets an
    // error when the id is unknown.
    api.handle({"NOT-LOADED"}, {{"api", "tabs.query"}}, [&](auto, std::optional<std::string> e) { stranger = e; });
    EXPECT_TRUE(stranger.has_value());
}

} // namespace
} // namespace vimek::test
