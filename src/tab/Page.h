#pragma once

// The web-page port: everything a Tab asks of its web view, and nothing else. The logic
// layer never sees the engine; the WebKitGTK adapter (src/tab/gtk) implements this class
// and tests use FakePage. All calls and all signals happen on the main loop.
//
// Ownership: a Tab owns its Page through a std::unique_ptr. Destroying the Page stops any
// load and takes the view out of the window it sits in; that is how a tab lets its web
// view go when it sleeps or closes.

#include "tab/NavigationRequest.h"
#include "tab/PageContextMenu.h"

#include <nlohmann/json.hpp>
#include <sigc++/signal.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// Why a navigation failed before it committed, in terms the tab decides on. The adapter
// maps the engine's error domains onto these.
enum class PageLoadFailure {
    Cancelled,          // a newer navigation or the user stopped it: show nothing
    Interrupted,        // the load turned into a download or was replaced: show nothing
    TimedOut,           // the server did not answer in time
    CannotConnect,      // the host could not be reached
    InsecureConnection, // the TLS handshake or the certificate failed
    Other,
};

struct PageLoadError {
    PageLoadFailure kind = PageLoadFailure::Other;
    // The address that failed, when the engine tells it; else the tab uses its record's.
    std::optional<std::string> failingURL;
    // The engine's own readable description, shown (escaped) on the error page.
    std::string description;
};

// The web view's back/forward list and scroll position in the engine's own serialized
// form. Opaque to the logic layer: taken from one page and handed to another unchanged.
struct PageSessionState {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const PageSessionState&, const PageSessionState&) = default;
};

// An image the engine made (a snapshot of the page). The logic layer only holds it and
// hands it to views, which know the concrete type.
class PageImage {
public:
    virtual ~PageImage() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The image encoded as PNG bytes, for agents that ask for a screenshot; empty when it
    // can't be encoded.
    virtual std::string pngData() const { return {}; }
};

// Where a script runs: the page's own world, or one of the browser's named worlds
// ("vimek-links", "vimek-passwords", "vimek-agent", "vimek-media"), which the page cannot see.
struct ScriptWorld {
    std::string name; // empty: the page's own world
    static ScriptWorld page() { return {}; }
    static ScriptWorld named(std::string n) { return {std::move(n)}; }
};

// A server's request for a name and password (HTTP Basic or Digest only; the adapter
// answers other challenges with the engine's default handling and never reports them).
// Whether what is typed into a sign-in travels over TLS.
enum class SignInConnection { Encrypted, Unencrypted };

struct SignInChallenge {
    std::string host;
    // Unencrypted unless the engine said otherwise.
    SignInConnection connection = SignInConnection::Unencrypted;
    // Called exactly once: a name and password, or none to cancel the challenge.
    std::function<void(std::optional<std::pair<std::string, std::string>>)> answer;
};

// A script dialog the page opened (alert, confirm, prompt). The engine waits until
// `answer` is called, which must happen exactly once: whether "OK" was chosen, and for a
// prompt the text entered (none cancels it). An alert ignores both.
enum class ScriptDialogKind { Alert, Confirm, Prompt };
struct ScriptDialogRequest {
    ScriptDialogKind kind = ScriptDialogKind::Alert;
    std::string message;
    std::string defaultText;
    std::function<void(bool ok, std::optional<std::string> text)> answer;
};

// What an upload input lets the user pick: one file, several, or a folder (an input marked
// `webkitdirectory`, whose files the engine gathers from the folder itself).
enum class UploadPick { OneFile, Files, Folder };

// The page asks for files to upload. `answer` is called exactly once: the chosen files'
// paths (the folder's, for a folder input), or none to cancel the upload.
struct FileChooserRequest {
    UploadPick pick = UploadPick::OneFile;
    std::function<void(std::optional<std::vector<std::string>> paths)> answer;
};

// What the page (or the engine on its behalf) asks permission for.
enum class PermissionRequestKind { Camera, Microphone, CameraAndMicrophone, Location, Notifications, Other };
struct PermissionRequest {
    PermissionRequestKind kind = PermissionRequestKind::Other;
    // Called exactly once; an unanswered request is denied when the page goes.
    std::function<void(bool allow)> answer;
};

// A new window the page asked for (window.open, a link to a new frame).
struct NewWindowRequest {
    // The address it loads first; empty when the request names none.
    std::string url;
    unsigned modifiers = 0;
    // Whether a press or key of the user's started it, and which one: the adapter counts
    // the presses and keys that reach the view, so one gesture is told from the next.
    bool userGesture = false;
    std::uint64_t gesture = 0;
};
// The size a new window's page asked for, in points; none for a dimension it left out.
struct NewWindowFeatures {
    std::optional<int> width;
    std::optional<int> height;
};

class Page {
public:
    virtual ~Page() = default;

    // Navigation. loadURL uses the default cache policy and a 60 s time-out.
    virtual void loadURL(const std::string& url) = 0;
    // Shows HTML text with no base address (the built-in error page).
    virtual void loadHTML(const std::string& html) = 0;
    // Starts the page's process on a blank document, so that the next tab opens without
    // waiting for one (the spare page). The browser's own page scripts need not run in that
    // blank: they run from the page's first real load on.
    virtual void warmUp() { loadHTML(""); }
    virtual void reload() = 0;
    // Loads the page again from the network, past every cache.
    virtual void reloadBypassingCache() = 0;
    virtual void stopLoading() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;

    // Current state, as the engine reports it. url() is empty before the first commit
    // and after the web process ended, until the next load.
    virtual std::string url() const = 0;
    virtual std::string title() const = 0;
    virtual bool isLoading() const = 0;
    virtual double estimatedProgress() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    // Camera or microphone capture is active (a muted capture counts as not active).
    virtual bool isCapturing() const = 0;
    virtual bool isPlayingAudio() const = 0;
    // Whether the view sits in a window (snapshots need one).
    virtual bool isInWindow() const = 0;

    // Runs a script and hands its result to `done` as JSON; none when the script failed or
    // gave nothing back. `done` may be empty. If the Page is destroyed first, `done` is
    // never called.
    using ScriptCallback = std::function<void(std::optional<nlohmann::json>)>;
    virtual void evaluateScript(const std::string& script, const ScriptWorld& world, ScriptCallback done) = 0;
    // Runs `body` as the body of an async function in the main frame and hands `done` the
    // value its promise settles with; none when it threw or rejected. Same rules as above.
    virtual void callAsyncFunction(const std::string& body, const ScriptWorld& world, ScriptCallback done) = 0;

    // The back/forward list and scroll position, to restore into a later page; none when
    // the engine has nothing to give.
    virtual std::optional<PageSessionState> sessionState() const = 0;
    // Restores a state taken with sessionState() and goes to its current entry.
    virtual void restoreSessionState(const PageSessionState& state) = 0;

    virtual void setZoom(double factor) = 0;
    // Prints the whole page, paginated, into a PDF file at `path` without asking anything;
    // `done` gets none on success or a readable reason.
    virtual void printToPDF(const std::string& path, std::function<void(std::optional<std::string> error)> done) = 0;
    // Saves the page with its resources as one MHTML file at `path`; `done` gets none on
    // success or a readable reason.
    virtual void saveArchive(const std::string& path, std::function<void(std::optional<std::string> error)> done) = 0;
    // Shows the desktop's print dialog for the page, over the window the view sits in, and
    // prints as the user chose there; printing to a file proposes `fileName` (a full path).
    // Returns at once.
    virtual void print(const std::string& fileName) = 0;
    // The page's zoom factor now (1 is 100 %).
    virtual double zoom() const = 0;
    // The view's width in points; 0 while it has none.
    virtual double viewWidth() const { return 0; }
    // Whether the view can be seen: in a shown window that is not minimised, and wider than
    // 0. Where the desktop doesn't tell (Wayland), a shown window counts as seen.
    virtual bool isOnScreen() const { return false; }
    virtual void setMuted(bool muted) = 0;
    // Takes down the tooltip the page's content asked for, as when the page goes.
    virtual void clearTooltip() { }
    // A user agent for this page only; none goes back to the engine's own.
    virtual void setCustomUserAgent(const std::optional<std::string>& userAgent) = 0;
    // A snapshot of the visible area scaled to `width` points; none when it failed.
    virtual void snapshot(int width, std::function<void(std::shared_ptr<PageImage>)> done) = 0;
    // Gives the view keyboard focus in its window.
    virtual void focus() = 0;
    // A snapshot of a rectangle of the visible area, in the view's points; none when it
    // failed.
    virtual void snapshotArea(double x, double y, double width, double height, std::function<void(std::shared_ptr<PageImage>)> done) = 0;
    // The top left `width` × `height` points of the whole page at `scale` pixels per point.
    // With `fromTiles` the page is scrolled through and put together from snapshots of the
    // visible area, so no snapshot larger than the window is made; otherwise one snapshot
    // of the whole document is taken and scaled.
    virtual void snapshotPage(int width, int height, double scale, bool fromTiles, std::function<void(std::shared_ptr<PageImage>)> done) = 0;
    // Finds `text` in the page, ignoring case and wrapping at the ends; the engine selects
    // and scrolls to the match. Asking again for the text of the last search steps to the
    // next (or previous) match. `done` gets whether a match was found; a newer search
    // drops the answer of an older one.
    virtual void find(const std::string& text, bool backwards, std::function<void(bool found)> done) = 0;
    // Takes the find highlight off the page.
    virtual void endFind() = 0;

    // Shows HTML in place of the page that `forURL` failed to give, so that the page (and
    // the tab) keeps that address: the built-in error page.
    virtual void loadAlternateHTML(const std::string& html, const std::string& forURL) = 0;
    // The user agent set with setCustomUserAgent; none while the engine's own is used.
    virtual std::optional<std::string> customUserAgent() const = 0;
    // The page's JavaScript switch; applies from the next document.
    virtual void setJavaScriptEnabled(bool on) = 0;

    // The navigation policy. Asked before every navigation action; `reply` must be called
    // exactly once, possibly later (after a question to the user). While it is empty every
    // navigation is allowed.
    using PolicyReply = std::function<void(PolicyVerdict)>;
    std::function<void(const NavigationRequest&, PolicyReply)> navigationPolicy;
    // Asked for every response, answered at once. While it is empty the engine decides.
    std::function<PolicyVerdict(const NavigationResponse&)> responsePolicy;
    // Asked for every download the page starts, whatever started it: a link or a form, a
    // frame, a script's click, a blob or data address, or a response the engine cannot
    // show. `reply` must be called exactly once, possibly later (after a question to the
    // user), with whether the download may go on. Downloads the browser starts itself in
    // the page are not asked about.
    using DownloadReply = std::function<void(bool allowed)>;
    std::function<void(const DownloadStart&, DownloadReply)> downloadPolicy;

    // Property notifications: emitted after the value returned by the getter changed.
    sigc::signal<void()> titleChanged;
    sigc::signal<void()> urlChanged;
    sigc::signal<void()> loadingChanged;
    sigc::signal<void()> progressChanged;
    sigc::signal<void()> backForwardChanged;
    sigc::signal<void()> captureChanged;
    sigc::signal<void()> playingAudioChanged;

    // Navigation events of the main frame.
    sigc::signal<void()> committed;
    sigc::signal<void()> finished;
    sigc::signal<void(const PageLoadError&)> failedBeforeCommit;
    sigc::signal<void()> contentProcessEnded;
    sigc::signal<void(const SignInChallenge&)> signInRequested;

    // Asked as the page's context menu opens, with what the engine offers and the link under
    // the pointer (the engine's own hit test); answers the menu to show. While it is empty
    // the engine shows its own menu.
    std::function<std::vector<PageMenuEntry>(const PageMenuFacts&)> contextMenu;
    // The user chose one of the browser's items of that menu.
    sigc::signal<void(const PageMenuEntry&)> contextMenuChosen;
    // Asked for a browser shortcut pressed while the page has the focus: whether the page
    // takes the key (the site owns its shortcuts) instead of the browser. While it is
    // empty the browser keeps its shortcuts.
    std::function<bool(unsigned modifiers, const std::string& key)> pageTakesKey;

    // Media may start without a person's gesture (autoplay); the engine's default allows it.
    virtual void setAutoplayAllowed(bool allowed) { (void)allowed; }

    // Script dialogs, uploads and permission requests. While nobody listens the engine
    // answers them itself: no dialog, no files, every permission denied.
    sigc::signal<void(const ScriptDialogRequest&)> scriptDialogRequested;
    sigc::signal<void(const FileChooserRequest&)> fileChooserRequested;
    sigc::signal<void(const PermissionRequest&)> permissionRequested;

    // New windows. `allowNewWindow` is asked first (while it is empty every request is
    // refused); an allowed one is handed to `newWindowReady` once the engine knows its
    // size, with a page that already runs the request, related to this one (it shares
    // the opener's process and website data). A page that is not taken is closed.
    std::function<bool(const NewWindowRequest&)> allowNewWindow;
    std::function<void(std::unique_ptr<Page> page, const NewWindowRequest&, const NewWindowFeatures&)> newWindowReady;
    // The page called window.close().
    sigc::signal<void()> closeRequested;

    // A message that one of the browser's page scripts posted to `handler` ("vimek", ...).
    // Only this page's scripts reach this signal. The body comes from the page: untrusted.
    sigc::signal<void(const std::string& handler, const nlohmann::json& body)> scriptMessage;
    // A message posted to a handler that answers ("vimeknotify", "vimekplus"). `reply` must
    // be called exactly once, possibly later: a value, or an error text the page's promise
    // is rejected with. While nobody listens the adapter answers with an error.
    using ScriptReply = std::function<void(std::optional<nlohmann::json> value, std::optional<std::string> error)>;
    sigc::signal<void(const std::string& handler, const nlohmann::json& body, const ScriptReply& reply)> scriptMessageWithReply;
};

} // namespace vimek
