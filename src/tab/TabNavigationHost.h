#pragma once

#include "platform/PromptContent.h"
#include "tab/FaviconImage.h"
#include "tab/Page.h"

#include <memory>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

class Settings;
class Tab;

enum class TabFocus { Background, Front };

// The question asked before a link is handed to another application.
struct OpenInAppQuestion {
    std::string applicationName;
    std::string scheme;
    // The display host of the page that holds the link, or "This page".
    std::string pageName;
};
struct OpenInAppAnswer {
    bool open = false;
    bool always = false;
};

// What a tab's navigation and page events ask of the window around it. Every operation has
// a plain default (do nothing, ask the process-wide settings, answer "no"), so a window
// offers only what it has; the window model overrides them.
class TabNavigationHost {
public:
    virtual ~TabNavigationHost() = default;

    virtual Settings& tabSettings();
    virtual bool isPrivateWindow() const { return false; }
    // Whether the tab shows in one of the two panes of the window's split.
    virtual bool isShownInSplit(const Tab&) const { return false; }

    // A modifier click: a peek over the current tab, or a new tab placed after `from`.
    virtual void openPeek(const std::string& /*url*/) { }
    virtual void openLinkInNewTab(Tab& /*from*/, const std::string& /*url*/, TabFocus) { }

    // A finished page of an ordinary window, for the history.
    virtual void recordVisit(const std::string& /*url*/, const std::string& /*title*/) { }
    // The title the page of the last recorded visit named itself with afterwards.
    virtual void visitTitled(const std::string& /*url*/, const std::string& /*title*/) { }
    // The site's stored answer for a permission kind ("autoplay", "notifications"); none
    // while undecided.
    virtual std::optional<bool> sitePermission(const std::string& /*host*/, const std::string& /*kind*/) { return std::nullopt; }
    // Whether a finished page of `host` should look for its icon (false when the tab
    // already shows one and the cache has the host's).
    virtual bool wantsSiteIcon(Tab& /*tab*/, const std::string& /*host*/) { return true; }
    // A finished page of `host` named `iconURL` as its icon: the window fetches it through
    // its icon cache and hands the kept icon to `done`, only when a usable one arrived.
    virtual void fetchSiteIcon(const std::string& /*host*/, const std::string& /*iconURL*/,
        std::function<void(FaviconImagePtr)> /*done*/)
    {
    }
    // The page says it does not support this browser (and the site is neither presented as
    // Chrome nor dismissed): the window offers the compatibility bar for the tab.
    virtual void pageReportsUnsupportedBrowser(Tab& /*tab*/) { }
    // The scripts of the site's boost for a page of `host`: its style when a navigation
    // commits, its style and then its own script when the page has finished loading.
    virtual std::vector<std::string> boostScripts(const std::string& /*host*/, bool /*finished*/) { return {}; }
    // A navigation of the tab committed: a new page shows.
    virtual void pageCommitted(Tab& /*tab*/) { }
    // The tab's page reports hosts it loaded from (at most 200; the trackers among them are
    // counted for the privacy report).
    virtual void pageReportsHosts(Tab& /*tab*/, const std::vector<std::string>& /*hosts*/) { }

    // Other applications. The defaults ask the desktop (GIO).
    virtual std::optional<std::string> applicationNameForScheme(const std::string& scheme);
    virtual void openExternally(const std::string& url);
    // A link of a scheme no application on the desktop handles (mailto: without a mail
    // program); the user is told rather than left with a link that does nothing.
    virtual void noApplicationForScheme(const std::string& /*scheme*/) { }
    virtual void askOpenInApp(const OpenInAppQuestion&, std::function<void(OpenInAppAnswer)> answer) { answer({}); }

    // A server asks for a name and password for `host`, over `connection`. `answer` is
    // called exactly once: a name and password, or none to cancel. The default cancels.
    using SignInAnswer = std::function<void(std::optional<std::pair<std::string, std::string>>)>;
    virtual void askSignInCredentials(const std::string& /*host*/, SignInConnection /*connection*/, SignInAnswer answer)
    {
        answer(std::nullopt);
    }

    // A page dialog of `host` (the page's display host), through the window's dialog gate;
    // `done` gets none when it was not shown. The default shows nothing.
    virtual void presentPageDialog(PromptContent /*content*/, const std::string& /*host*/,
        std::function<void(std::optional<PromptResult>)> done)
    {
        done(std::nullopt);
    }
    // Files to upload: their paths, or none when the user cancelled. The default cancels.
    virtual void chooseFiles(UploadPick /*pick*/, std::function<void(std::optional<std::vector<std::string>>)> answer)
    {
        answer(std::nullopt);
    }
    // Asks whether `host` may use a permission kind ("camera", "location", ...); the
    // default denies.
    virtual void askSitePermission(const std::string& /*host*/, const std::string& /*kind*/,
        std::function<void(bool allowed)> done)
    {
        done(false);
    }
    // Whether a page of `from` may open a new window; the default refuses. The request's
    // userGesture is set only for a gesture that has opened no window yet.
    virtual bool allowNewWindow(Tab& /*from*/, const NewWindowRequest&) { return false; }
    // The allowed new window, ready: a popup window of its own or a tab beside `from`.
    virtual void openNewWindow(Tab& /*from*/, std::unique_ptr<Page> /*page*/, const NewWindowRequest&,
        const NewWindowFeatures&)
    {
    }
    // A notification message ("ask", "show", ...) of the tab's page, checked to come from
    // its top frame; `reply` gets the answer. The default has no notifications.
    virtual void handleNotifyMessage(Tab& /*tab*/, const nlohmann::json& /*body*/, const Page::ScriptReply& reply)
    {
        reply(std::nullopt, std::string("no tab"));
    }
    // A message of the password page script, checked to come from the tab's own page.
    virtual void handlePasswordMessage(Tab& /*tab*/, const nlohmann::json& /*body*/) { }
    // The tab's page closed itself (window.close()).
    virtual void pageClosedItself(Tab& /*tab*/) { }

    // The browser's items of the page context menu.
    virtual void openLinkInSplit(const std::string& /*url*/) { }
    virtual void pickElementToHide() { }
    // Whether the menu offers the assistant: an ordinary window with an assistant set up.
    virtual bool assistantAvailable() const { return false; }
    virtual void askAssistantAboutPage() { }
    // A question about the page's selected text; no prompt lets the user write one.
    virtual void askAssistantAboutSelection(Tab& /*tab*/, const std::optional<std::string>& /*prompt*/) { }
};

} // namespace vimek
