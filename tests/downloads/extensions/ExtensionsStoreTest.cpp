/*
 * Follows extensions from folder, archive or store download through approval, loading and removal,
 * and checks what is left on disk after each outcome. A fake presenter answers the permission
 * prompts, a recording engine logs loads and unloads, and a local page server plays the store.
 * Each test makes its own Extensions object over the fixture's shared folder and settings, so a
 * second object stands for a later launch. Answers come through callbacks, some at once and some
 * only after the main loop has been pumped.
 */
#include "FakePromptPresenter.h"
#include "MainLoop.h"
#include "PackageFixtures.h"
#include "PageServer.h"
#include "TempDir.h"
#include "downloads/extensions/ExtensionTexts.h"
#include "downloads/extensions/Extensions.h"
#include "platform/Files.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vimek::test {
namespace {

namespace fs = std::filesystem;

// Records what the engine was told, in order.
class RecordingEngine final : public ExtensionEngine {
public:
    // Load and unload share one list, so a test can check their order and not just their number.
    void load(const LoadedExtension& e) override { calls.push_back("load " + e.id); }
    void unload(const std::string& id) override { calls.push_back("unload " + id); }
    std::vector<std::string> calls;
};

class ExtensionsTest : public ::testing::Test {
protected:
    ExtensionsTest()
        : time(systemNow())
        , settings(dir / "settings.json", time)
    {
    }
    // The .invalid domain is reserved and never resolves, so a test that needs a store must pass
    // its own origin. The object gets plain pointers to the fixture's settings, prompts and
    // engine, and must be gone before they are.
    std::unique_ptr<Extensions> make(std::string origin = "https://store.invalid")
    {
        auto made = std::make_unique<Extensions>(Extensions::Options{folder(), &settings, &prompts, origin});
        made->setEngine(&engine);
        return made;
    }
    fs::path folder() const { return dir.path() / "Extensions"; }
    // Calling this again with the same name overwrites the manifest, which is how a test plays a
    // new version of an installed package.
    void package(const std::string& name, const std::string& manifest) const
    {
        fs::create_directories(folder() / name);
        dir.write("Extensions/" + name + "/manifest.json", manifest);
    }
    // Works whether the callback runs inside start or later from the main loop. If it never comes,
    // the expectation fails and the caller gets a "no answer" error instead of reading an empty
    // optional.
    static Result<void> wait(Extensions&, const std::function<void(Extensions::Done)>& start)
    {
        std::optional<Result<void>> result;
        start([&](Result<void> r) { result = std::move(r); });
        EXPECT_TRUE(pumpMainLoopUntil([&] { return result.has_value(); }));
        return result.value_or(fail("no answer"));
    }
    // The folder must exist, since the iterator throws on a missing path. The approval marker is
    // left out because it is not a package. Directory order is unspecified, so the names are
    // sorted before they are compared.
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder()))
            if (!entry.path().filename().string().starts_with(".approvals"))
                out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Members are built in this order, and settings takes both dir and time, so it has to stay
    // below them.
    TempDir dir;
    ManualTimeSource time;
    Settings settings;
    FakePromptPresenter prompts;
    RecordingEngine engine;
};

TEST_F(ExtensionsTest, FirstLaunchApprovesWhatIsThereOnceAndNeverAgain)
{
    package("A", test::manifestJSON("A", R"(, "permissions": ["storage"])"));
    package("B", test::manifestJSON("B"));
    // What an install left half done when the browser stopped is neither approved nor kept.
    package(".incoming-1234", test::manifestJSON("Half"));
    {
        // The inner scope destroys this object before the second one is made, as quitting between
        // two launches would.
        auto extensions = make();
        extensions->loadInstalled();
        EXPECT_EQ(extensions->contexts().size(), 2u);
        // The half-done folder is deleted, not merely skipped.
        EXPECT_EQ(folderNames(), (std::vector<std::string>{"A", "B"}));
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_TRUE(fs::exists(folder() / ExtensionApprovals::markerName));
    }
    // Later the settings lose the list: nothing counts as approved any more.
    settings.remove("approvedExtensions");
    // The marker file stays on disk when both settings are lost. Without it the next launch would
    // look like the first and approve A, B and C without asking.
    settings.remove("extensionGrants");
    package("C", test::manifestJSON("C"));
    auto extensions = make();
    extensions->loadInstalled();
    EXPECT_TRUE(extensions->contexts().empty());
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(ExtensionsTest, AnUnapprovedFolderStaysUnloadedAndOneAskingForMoreIsAskedAgain)
{
    fs::create_directories(folder());
    // With the marker already there, A cannot be approved merely for being in the folder at a
    // first launch.
    files::writeAtomically(folder() / ExtensionApprovals::markerName, "");
    package("A", test::manifestJSON("A", R"(, "permissions": ["storage"])"));
    auto extensions = make();
    auto refused = wait(*extensions, [&](auto done) { extensions->loadFolder(folder() / "A", Ask::No, done); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, exttext::notInstalled);

    std::optional<Result<void>> asked;
    extensions->loadFolder(folder() / "A", Ask::Yes, [&](Result<void> r) { asked = r; });
    // The prompt is pending without the main loop being pumped, and the result is in place as soon
    // as it is answered. Button 0 accepts and button 1 declines.
    ASSERT_EQ(prompts.pending(), 1u);
    prompts.answer(0);
    ASSERT_TRUE(asked && *asked);
    EXPECT_EQ(extensions->approvals().granted("A").permissions, std::vector<std::string>{"storage"});

    // The same package loaded again is unloaded first and listed once.
    ASSERT_TRUE(wait(*extensions, [&](auto done) { extensions->loadFolder(folder() / "A", Ask::No, done); }));
    // The refused first attempt leaves no entry, so the engine hears of an extension only once it
    // is approved. The unload comes before the second load, so the engine never holds A twice.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"load A", "unload A", "load A"}));
    EXPECT_EQ(extensions->contexts().size(), 1u);

    // A new version that wants more is not handed it at launch.
    package("A", test::manifestJSON("A", R"(, "permissions": ["storage", "tabs"])"));
    // The stored grant covers "storage" only. The added "tabs" goes beyond it, so the whole load
    // is refused rather than run with the old permissions.
    auto more = wait(*extensions, [&](auto done) { extensions->loadFolder(folder() / "A", Ask::No, done); });
    ASSERT_FALSE(more);
    EXPECT_EQ(more.error().message, exttext::notInstalled);
}

TEST_F(ExtensionsTest, InstallFromAFolderAsksAndADeclinedOneLeavesNothing)
{
    dir.write("src/manifest.json", test::manifestJSON("Marker", R"(, "host_permissions": ["http://127.0.0.1/*"])"));
    auto extensions = make();
    std::optional<Result<void>> first;
    extensions->installFromFile(dir / "src", [&](Result<void> r) { first = r; });
    ASSERT_EQ(prompts.pending(), 1u);
    EXPECT_EQ(prompts.asked.back().promptContent.title, "Add \u201CMarker\u201D?");
    prompts.answer(1);
    ASSERT_TRUE(first && !*first);
    EXPECT_EQ(first->error().message, exttext::notInstalled);
    EXPECT_EQ(folderNames(), std::vector<std::string>{}) << "a declined install is not left on disk";

    std::optional<Result<void>> second;
    extensions->installFromFile(dir / "src", [&](Result<void> r) { second = r; });
    prompts.answer(0);
    ASSERT_TRUE(second && *second);
    ASSERT_EQ(extensions->contexts().size(), 1u);
    // The installed copy is stored under the extension's id, not under the name of the chosen
    // folder "src".
    EXPECT_EQ(folderNames(), std::vector<std::string>{extensions->contexts()[0].id});
    // A folder brings no store id, so the install makes a UUID.
    EXPECT_TRUE(Uuid::parse(extensions->contexts()[0].id));

    extensions->remove(extensions->contexts()[0].id);
    EXPECT_TRUE(extensions->contexts().empty());
    EXPECT_EQ(folderNames(), std::vector<std::string>{});
}

TEST_F(ExtensionsTest, AFileOfTheUsersOwnIsRefusedInItsOwnWordsNamingTheWrongKey)
{
    // Each case writes its files and then installs "chosen", which may be a folder or a single
    // file. The first two have no readable manifest and get the general message; the others have
    // one, and the message names the key at fault, for example "name" when its value is 5.
    struct Case {
        const char* what;
        std::map<std::string, std::string> files; // under the chosen folder, or the .zip's own bytes
        const char* chosen;
        std::string message;
    };
    const std::string wrongKind = "The extension's manifest.json has the wrong kind of value for ";
    const Case cases[] = {
        {"not a zip", {{"bad.zip", "not a zip"}}, "bad.zip", exttext::notExtensionFile},
        {"a folder without a manifest", {{"empty/readme.txt", "hello"}}, "empty", exttext::notExtensionFile},
        {"a name that is a number", {{"numbered/manifest.json", R"({"manifest_version": 3, "name": 5, "version": "1"})"}},
            "numbered", wrongKind + "\"name\"."},
        {"permissions that are an object",
            {{"perms/manifest.json", R"({"manifest_version": 3, "name": "P", "version": "1", "permissions": {"tabs": true}})"}},
            "perms", wrongKind + "\"permissions\"."},
    };
    auto extensions = make();
    for (const auto& c : cases) {
        for (const auto& [name, content] : c.files)
            dir.write(name, content);
        auto refused = wait(*extensions, [&](auto done) { extensions->installFromFile(dir / c.chosen, done); });
        ASSERT_FALSE(refused) << c.what;
        EXPECT_EQ(refused.error().message, c.message) << c.what;
    }
    EXPECT_EQ(folderNames(), std::vector<std::string>{}) << "nothing refused is left on disk";
}

TEST_F(ExtensionsTest, StoreInstallsFromALoopbackStore)
{
    const std::string id = "aapjbcccdfmmnnhoiflpcmbmefoldlpp";
    std::string good = crx3(makeZip({{"manifest.json", test::manifestJSON("Store One")}}));
    std::string newer = crx3(makeZip({{"manifest.json", test::manifestJSON("Store Two")}}));
    PageServer store;
    // The handler captures this by reference, so assigning a new word changes what the store sends
    // for the next install.
    std::string answer = "good";
    store.serve("/service/update2/crx", [&](const PageServer::Request&) {
        PageServer::Response r;
        r.contentType = "application/x-chrome-extension";
        if (answer == "good")
            r.body = good;
        else if (answer == "newer")
            r.body = newer;
        else if (answer == "short")
            r.body = std::string(16, 'x');
        else if (answer == "huge")
            r.body = std::string(Extensions::maxDownloadBytes + 1, 'x');
        else if (answer == "missing")
            r.status = 404;
        else if (answer == "redirect") {
            // Sends the download to the second path below, which serves the newer package, so
            // success depends on the redirect being followed.
            r.status = 302;
            r.headers["Location"] = "/download/package.crx";
        } else if (answer == "loop") {
            // Redirects to its own address, so the download can end only if the client stops
            // following at some point.
            r.status = 302;
            r.headers["Location"] = "/service/update2/crx";
        } else if (answer == "broken")
            r.body = "Cr24" + le32(3) + le32(1000) + "a header cut short";
        return r;
    });
    store.serve("/download/package.crx", PageServer::Response{200, "application/x-chrome-extension", newer, {}});
    auto extensions = make(store.url(""));

    // The first wait ends at a result or a prompt, because an install that fails early never asks.
    // The prompt is answered only if there is one, and the second wait then collects the final
    // result.
    auto install = [&](const std::string& text, bool accept) {
        std::optional<Result<void>> result;
        extensions->installFromStore(text, [&](Result<void> r) { result = r; });
        EXPECT_TRUE(pumpMainLoopUntil([&] { return result.has_value() || prompts.pending() > 0; }));
        if (prompts.pending() > 0)
            prompts.answer(accept ? 0 : 1);
        EXPECT_TRUE(pumpMainLoopUntil([&] { return result.has_value(); }));
        // The busy state has to be cleared after failures as well as successes.
        EXPECT_FALSE(extensions->busy());
        return result.value_or(fail("no answer"));
    };
    auto notLink = install("no id here", true);
    ASSERT_FALSE(notLink);
    EXPECT_EQ(notLink.error().message, exttext::notStoreLink);

    ASSERT_TRUE(install("https://chromewebstore.google.com/detail/x/" + id, true));
    ASSERT_EQ(extensions->contexts().size(), 1u);
    // A store install keeps the id from the link, so installing again reaches the same folder.
    EXPECT_EQ(extensions->contexts()[0].id, id);
    EXPECT_EQ(extensions->contexts()[0].manifest.name, "Store One");
    // The id travels as a query inside a query: %3D is an encoded "=" and %26 an encoded "&", so
    // both stay part of the value of x.
    EXPECT_NE(store.requests().back().query.find("x=id%3D" + id + "%26uc"), std::string::npos);

    // A body past the download cap is refused as the store's, not read on and unpacked.
    for (const char* refusal : {"short", "missing", "loop", "huge"}) {
        answer = refusal;
        auto failed = install(id, true);
        ASSERT_FALSE(failed) << refusal;
        EXPECT_EQ(failed.error().message, exttext::storeRefused) << refusal;
    }
    // This body starts like a real package but declares a header of 1000 bytes and supplies 18. It
    // therefore passes as a store answer and fails at unpacking, with a different message.
    answer = "broken";
    auto broken = install(id, true);
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().message, exttext::cannotUnpack);
    // None of the failed reinstalls touched the working one.
    ASSERT_EQ(extensions->contexts().size(), 1u);
    EXPECT_EQ(extensions->contexts()[0].manifest.name, "Store One");
    // The exact list also shows that no temporary folder from the five failures stayed behind.
    EXPECT_EQ(folderNames(), std::vector<std::string>{id});
    EXPECT_EQ(dir.read("Extensions/" + id + "/manifest.json"), test::manifestJSON("Store One"));

    answer = "redirect";
    // Reinstalling under the same id replaces the old version in place: still one context and one
    // folder, now with the newer manifest.
    ASSERT_TRUE(install(id, true));
    ASSERT_EQ(extensions->contexts().size(), 1u);
    EXPECT_EQ(extensions->contexts()[0].manifest.name, "Store Two");
    EXPECT_EQ(folderNames(), std::vector<std::string>{id});
}

TEST_F(ExtensionsTest, StoreDownloadsGoOnlyToHttpsOrTheLoopbackStore)
{
    // The origin is plain http on a host that is not loopback. The id is valid, so the refusal
    // comes from the store side and not from reading the text.
    auto extensions = make("http://store.example.com");
    std::optional<Result<void>> result;
    extensions->installFromStore("aapjbcccdfmmnnhoiflpcmbmefoldlpp", [&](Result<void> r) { result = r; });
    ASSERT_TRUE(pumpMainLoopUntil([&] { return result.has_value(); }));
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->error().message, exttext::storeRefused);
}

} // namespace
} // namespace vimek::test
