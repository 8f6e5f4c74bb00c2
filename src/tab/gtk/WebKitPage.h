#pragma once

#include "tab/Page.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitNetworkSession WebKitNetworkSession;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _WebKitUserContentFilter WebKitUserContentFilter;
typedef struct _WebKitSettings WebKitSettings;
typedef struct _GCancellable GCancellable;
typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitContextMenu WebKitContextMenu;
typedef struct _WebKitContextMenuItem WebKitContextMenuItem;

namespace vimek {

// What every page of a window carries besides the engine's defaults.
struct WebKitPageOptions {
    WebKitNetworkSession* session = nullptr;
    // The compiled content-blocking list, when blocking is on.
    WebKitUserContentFilter* contentFilter = nullptr;
    // No GL compositing: far less memory per view where GL is drawn on the CPU anyway.
    bool softwareRendering = false;
    // A private window's pages get the engine's own Notification.
    bool privateWindow = false;
    // A page without the browser's page scripts and blockers, with the web inspector on:
    // the responsive window shows a site exactly as it is.
    bool bare = false;
    // Writing help's page script; empty: none. Its messages arrive as scriptMessage with
    // the handler writingHandlerName.
    std::string writingScript;
};

// Adds writing help's script to a content manager, with its handler in "vimek-agent", at
// the end of each main-frame document. Gives false, changing nothing, when the manager
// has it already.
bool installWritingScript(WebKitUserContentManager* content, const std::string& source);

// A Page shown by a WebKitGTK web view. Each view has its own content manager and its own
// settings: the engine's script-message signals do not say which view sent a message, and
// the user agent and the JavaScript switch are per tab. The page holds its own reference
// to the view, so taking the view out of a window never destroys it.
class WebKitPage final : public Page {
public:
    explicit WebKitPage(const WebKitPageOptions& options);
    // A page for a new window that `opener`'s page asked for: it shares the opener's web
    // process and website data, and starts with a copy of its settings.
    WebKitPage(const WebKitPageOptions& options, WebKitPage& opener);
    ~WebKitPage() override;

    WebKitWebView* view() const { return m_view; }
    GtkWidget* widget() const;

    void loadURL(const std::string& url) override;
    void loadHTML(const std::string& html) override;
    void warmUp() override;
    void reload() override;
    void reloadBypassingCache() override;
    void stopLoading() override;
    void goBack() override;
    void goForward() override;

    std::string url() const override;
    std::string title() const override;
    bool isLoading() const override;
    double estimatedProgress() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    bool isCapturing() const override;
    bool isPlayingAudio() const override;
    bool isInWindow() const override;
    double viewWidth() const override;
    bool isOnScreen() const override;

    void evaluateScript(const std::string& script, const ScriptWorld& world, ScriptCallback done) override;
    void callAsyncFunction(const std::string& body, const ScriptWorld& world, ScriptCallback done) override;
    std::optional<PageSessionState> sessionState() const override;
    void restoreSessionState(const PageSessionState& state) override;
    void setZoom(double factor) override;
    double zoom() const override;
    void printToPDF(const std::string& path, std::function<void(std::optional<std::string> error)> done) override;
    void saveArchive(const std::string& path, std::function<void(std::optional<std::string> error)> done) override;
    void print(const std::string& fileName) override;
    void setMuted(bool muted) override;
    void clearTooltip() override;
    void setCustomUserAgent(const std::optional<std::string>& userAgent) override;
    void snapshot(int width, std::function<void(std::shared_ptr<PageImage>)> done) override;
    void focus() override;
    void snapshotArea(double x, double y, double width, double height, std::function<void(std::shared_ptr<PageImage>)> done) override;
    void snapshotPage(int width, int height, double scale, bool fromTiles, std::function<void(std::shared_ptr<PageImage>)> done) override;
    void find(const std::string& text, bool backwards, std::function<void(bool found)> done) override;
    void endFind() override;
    void loadAlternateHTML(const std::string& html, const std::string& forURL) override;
    std::optional<std::string> customUserAgent() const override { return m_customUserAgent; }
    void setJavaScriptEnabled(bool on) override;
    void setAutoplayAllowed(bool allowed) override;
    // The engine's stand-in camera and microphone, for tests without devices.
    void useMockCaptureDevices();

    // The page shown by a view made here; null for any other view.
    static WebKitPage* forView(WebKitWebView* view);

    // The content manager of this page alone (its scripts, style sheets and handlers).
    WebKitUserContentManager* contentManager() const { return m_content; }
    // Every page made with the browser's page scripts in an ordinary window (not bare, not
    // private) is announced here once it is built; web extensions add theirs to it.
    static sigc::signal<void(WebKitPage&)>& ordinaryPageMade();
    // The address the browser itself told this page to load, until that load commits (the
    // view's own address may still be the previous page's, or empty, meanwhile).
    const std::optional<std::string>& browserRequestedURL() const { return m_browserRequested; }
    // The address of the document now shown: the view's own address as the last load
    // committed, empty before the first. Unlike the view's address it does not move to a
    // navigation's target while the old document still runs. A new window's page starts
    // with its opener's.
    const std::string& committedURL() const { return m_committed; }

    // Engine callbacks.
    struct Callbacks;

private:
    void construct(const WebKitPageOptions& options, WebKitPage* opener);
    void installScripts(const WebKitPageOptions& options);
    // Puts back the page scripts and the content blocker that warmUp took out, before the
    // first document that is not the warm-up's blank.
    void restoreHeldScripts();
    void applyUserAgent();
    // `actions` counts the browser's items made so far for this menu: the engine keeps one
    // action per name, so each item's action is named after its place.
    void fillMenu(WebKitContextMenu* menu, const std::vector<PageMenuEntry>& entries,
        const std::vector<WebKitContextMenuItem*>& engineItems, int& actions);
    static constexpr const char* pageDataKey = "vimek-page";

    WebKitWebView* m_view = nullptr;
    WebKitUserContentManager* m_content = nullptr;
    // The page scripts installScripts added, each with a reference of ours, so that a warm-up
    // can hold them back and the first real load can put them in again.
    std::vector<WebKitUserScript*> m_pageScripts;
    bool m_scriptsHeld = false;
    WebKitSettings* m_settings = nullptr;
    // The hardware acceleration policy the view takes once it is on screen.
    int m_shownPolicy = 0;
    GCancellable* m_cancellable = nullptr;
    std::optional<std::string> m_customUserAgent;
    // The address of the navigation this page was last told to load: its action is known
    // to be for the main frame.
    std::optional<std::string> m_expectedMainFrame;
    std::optional<std::string> m_browserRequested;
    std::string m_committed;
    bool m_loadFailed = false;
    // The engine refuses every page for an address on a restricted port, the browser's
    // error page too: while that page shows from a neutral base, the address it stands
    // for (what url() reports).
    std::optional<std::string> m_alternateFor;
    // The text of the last search in this document, and who waits for its answer.
    std::optional<std::string> m_findText;
    std::function<void(bool)> m_findDone;
    bool m_findConnected = false;
    // Marks the current match while a search runs (see WebKitPageFind.cpp).
    WebKitUserStyleSheet* m_findMark = nullptr;
    // Whether the upload input the user clicked last asks for a folder; taken by the
    // engine's next request to choose files.
    bool m_uploadFolders = false;
    // Menu items chosen after the page is gone find this expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    WebKitPageOptions m_options;
    // Shared by the pages of one web process (a page and the new windows it opened): the
    // last of them to go ends the process.
    std::shared_ptr<int> m_process = std::make_shared<int>(0);
    // New windows this page asked for, until the engine says they are ready to show.
    std::vector<std::unique_ptr<WebKitPage>> m_newWindows;
    std::optional<NewWindowRequest> m_newWindowRequest;
    // The presses and keys of the user's that reached the view, counted as they come,
    // before the page sees them: each is one gesture.
    std::uint64_t m_userInputs = 0;
    friend struct Callbacks;
};

// Whether two addresses name the same request once the engine has normalised them
// (scheme and host case, default port, an empty path).
bool sameRequestAddress(const std::string& a, const std::string& b);

} // namespace vimek
