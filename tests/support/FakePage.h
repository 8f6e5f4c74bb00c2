#pragma once

// A Page without an engine, for tests of tabs and windows. It records what it was asked to
// do, and the test plays the engine: it sets the state and emits the signals, and answers
// scripts (at once through `scriptAnswer`, or later through answerPendingScripts()).

#include "tab/Page.h"
#include "tab/PageFactory.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vimek::test {

class FakeImage final : public PageImage {
public:
    int width() const override { return 360; }
    int height() const override { return 240; }
    // Not a real PNG: only the signature, enough for tests of who passes the bytes on.
    std::string pngData() const override { return std::string("\x89PNG\r\n\x1a\n", 8); }
};

class FakePage final : public Page {
public:
    struct PendingScript {
        std::string script;
        std::string world;
        ScriptCallback done;
    };

    // The engine's state; tests change it and emit the matching signal.
    std::string currentURL;
    std::string currentTitle;
    bool loading = false;
    double progress = 0;
    bool back = false;
    bool forward = false;
    bool capturing = false;
    bool playingAudio = false;
    bool inWindow = true;
    bool onScreen = false;
    double width = 800;
    std::optional<PageSessionState> state;
    std::shared_ptr<WebsiteDataStore> store;

    // What the page was asked.
    std::vector<std::string> loadedURLs;
    std::vector<std::string> loadedHTML;
    std::vector<PageSessionState> restoredStates;
    std::vector<std::string> scripts;
    int reloads = 0;
    int cacheBypassingReloads = 0;
    int stops = 0;
    int focusCount = 0;
    int backs = 0;
    int forwards = 0;
    std::optional<double> zoomSet;
    std::optional<bool> muted;
    std::optional<std::optional<std::string>> userAgent;
    std::vector<std::pair<std::string, std::string>> alternateHTML; // (html, for address)
    std::optional<bool> javaScript;

    // When set, scripts are answered at once with its result; otherwise they wait in
    // `pending` for answerPendingScripts().
    std::function<std::optional<nlohmann::json>(const std::string& script)> scriptAnswer;
    std::deque<PendingScript> pending;

    ~FakePage() override
    {
        if (destroyed)
            *destroyed = true;
    }
    // Set by the test to learn when the owner let the page go.
    bool* destroyed = nullptr;

    void loadURL(const std::string& url) override { loadedURLs.push_back(url); }
    void loadHTML(const std::string& html) override { loadedHTML.push_back(html); }
    void reload() override { ++reloads; }
    void reloadBypassingCache() override { ++cacheBypassingReloads; }
    void stopLoading() override { ++stops; }
    void goBack() override { ++backs; }
    void goForward() override { ++forwards; }

    std::string url() const override { return currentURL; }
    std::string title() const override { return currentTitle; }
    bool isLoading() const override { return loading; }
    double estimatedProgress() const override { return progress; }
    bool canGoBack() const override { return back; }
    bool canGoForward() const override { return forward; }
    bool isCapturing() const override { return capturing; }
    bool isPlayingAudio() const override { return playingAudio; }
    bool isInWindow() const override { return inWindow; }
    double viewWidth() const override { return width; }
    bool isOnScreen() const override { return onScreen; }

    void evaluateScript(const std::string& script, const ScriptWorld& world, ScriptCallback done) override
    {
        scripts.push_back(script);
        if (scriptAnswer) {
            auto answer = scriptAnswer(script);
            if (done)
                done(std::move(answer));
            return;
        }
        pending.push_back({script, world.name, std::move(done)});
    }
    void callAsyncFunction(const std::string& body, const ScriptWorld& world, ScriptCallback done) override
    {
        asyncBodies.push_back(body);
        evaluateScript(body, world, std::move(done));
    }
    std::vector<std::string> asyncBodies;
    // Answers every waiting script with `answer`. The page may be destroyed by a callback,
    // so the queue is taken first.
    void answerPendingScripts(const std::optional<nlohmann::json>& answer)
    {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& p : waiting)
            if (p.done)
                p.done(answer);
    }

    std::optional<PageSessionState> sessionState() const override { return state; }
    void restoreSessionState(const PageSessionState& s) override { restoredStates.push_back(s); }
    void setZoom(double factor) override { zoomSet = factor; }
    double zoom() const override { return zoomSet.value_or(1.0); }
    void printToPDF(const std::string& path, std::function<void(std::optional<std::string>)> done) override
    {
        printed.emplace_back(path, std::move(done));
    }
    // The PDF exports asked for; a test writes the file and calls the callback.
    std::vector<std::pair<std::string, std::function<void(std::optional<std::string>)>>> printed;
    void saveArchive(const std::string& path, std::function<void(std::optional<std::string>)> done) override
    {
        archived.emplace_back(path, std::move(done));
    }
    // The archives asked for; a test writes the file and calls the callback.
    std::vector<std::pair<std::string, std::function<void(std::optional<std::string>)>>> archived;
    void print(const std::string& fileName) override { printFiles.push_back(fileName); }
    std::vector<std::string> printFiles;
    void setMuted(bool on) override { muted = on; }
    void setCustomUserAgent(const std::optional<std::string>& ua) override { userAgent = ua; }
    void snapshot(int, std::function<void(std::shared_ptr<PageImage>)> done) override
    {
        if (done)
            done(std::make_shared<FakeImage>());
    }
    void focus() override { ++focusCount; }
    struct SnapshotRequest {
        double x, y, width, height, scale;
        bool fromTiles;
        std::function<void(std::shared_ptr<PageImage>)> done;
    };
    // Area and whole-page snapshots asked for; a test answers them.
    std::vector<SnapshotRequest> snapshots;
    void snapshotArea(double x, double y, double w, double h, std::function<void(std::shared_ptr<PageImage>)> done) override
    {
        snapshots.push_back({x, y, w, h, 1, false, std::move(done)});
    }
    void snapshotPage(int w, int h, double scale, bool tiles, std::function<void(std::shared_ptr<PageImage>)> done) override
    {
        snapshots.push_back({0, 0, double(w), double(h), scale, tiles, std::move(done)});
    }
    struct FindRequest {
        std::string text;
        bool backwards;
        std::function<void(bool)> done;
    };
    // The searches asked for; a test answers them by calling `done`.
    std::vector<FindRequest> finds;
    int endFinds = 0;
    void find(const std::string& text, bool backwards, std::function<void(bool)> done) override
    {
        finds.push_back({text, backwards, std::move(done)});
    }
    void endFind() override { ++endFinds; }
    void loadAlternateHTML(const std::string& html, const std::string& forURL) override
    {
        alternateHTML.emplace_back(html, forURL);
    }
    std::optional<std::string> customUserAgent() const override { return userAgent ? *userAgent : std::nullopt; }
    void setJavaScriptEnabled(bool on) override { javaScript = on; }
    void setAutoplayAllowed(bool allowed) override { autoplayAllowed = allowed; }
    std::optional<bool> autoplayAllowed;
    // Plays the engine announcing a download the page started; the answer is none until
    // the tab replies.
    std::optional<bool> startDownload(const std::string& url)
    {
        if (!downloadPolicy)
            return std::nullopt;
        auto answer = std::make_shared<std::optional<bool>>();
        downloadPolicy(DownloadStart{url, std::nullopt}, [answer](bool allowed) { *answer = allowed; });
        lastDownloadAnswer = answer;
        return *answer;
    }
    // The answer to the last download started, as it stands now (a question answers later).
    std::shared_ptr<std::optional<bool>> lastDownloadAnswer;

    // Plays the engine asking the policy; the verdict is none until the tab replies.
    std::optional<PolicyVerdict> askPolicy(const NavigationRequest& request)
    {
        if (!navigationPolicy)
            return PolicyVerdict::Allow;
        auto verdict = std::make_shared<std::optional<PolicyVerdict>>();
        navigationPolicy(request, [verdict](PolicyVerdict v) { *verdict = v; });
        return *verdict;
    }
    PolicyVerdict askResponse(const NavigationResponse& response)
    {
        return responsePolicy ? responsePolicy(response) : PolicyVerdict::Allow;
    }
};

// A factory that remembers every page it made and with which store.
class FakePageFactory final : public PageFactory {
public:
    std::vector<FakePage*> made;
    // Applied to every new page before it is handed out (for example a script answer).
    std::function<void(FakePage&)> prepare;

    std::unique_ptr<Page> makePage(std::shared_ptr<WebsiteDataStore> store) override
    {
        auto page = std::make_unique<FakePage>();
        page->store = std::move(store);
        if (prepare)
            prepare(*page);
        made.push_back(page.get());
        return page;
    }
};

// A registry whose stores are plain tagged objects, so a test can see which one a page got.
class FakeDataStore final : public WebsiteDataStore {
public:
    FakeDataStore(std::string tag, bool persistent)
        : tag(std::move(tag))
        , persistent(persistent)
    {
    }
    bool isPersistent() const override { return persistent; }
    void clearSite(const std::string& host, std::function<void(ClearResult)> done) override
    {
        clearedSites.push_back(host);
        done(clearAnswer);
    }
    std::string tag;
    bool persistent;
    std::vector<std::string> clearedSites;
    ClearResult clearAnswer = 1;
};

class FakeDataStores final : public WebsiteDataStores {
public:
    std::shared_ptr<WebsiteDataStore> defaultStore() override { return m_default; }
    std::shared_ptr<WebsiteDataStore> makeNonPersistentStore() override
    {
        return std::make_shared<FakeDataStore>("private", false);
    }
    std::shared_ptr<WebsiteDataStore> storeForSpace(const Uuid& spaceID) override
    {
        auto& store = m_spaces[spaceID.string()];
        if (!store)
            store = std::make_shared<FakeDataStore>(spaceID.string(), true);
        ++spaceRequests;
        return store;
    }
    void clearAll(std::function<void()> done) override { clearing.push_back(std::move(done)); }
    int spaceRequests = 0;
    // The pending clearAll requests; a test finishes them by calling them.
    std::vector<std::function<void()>> clearing;

private:
    std::shared_ptr<WebsiteDataStore> m_default = std::make_shared<FakeDataStore>("default", true);
    std::map<std::string, std::shared_ptr<WebsiteDataStore>> m_spaces;
};

} // namespace vimek::test
