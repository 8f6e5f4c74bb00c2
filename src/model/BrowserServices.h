#pragma once

#include "model/Clipboard.h"
#include "model/FeedSource.h"
#include "model/FolderSyncPayload.h"
#include "model/SessionStore.h"
#include "platform/Settings.h"
#include "platform/TimeSource.h"
#include "platform/OwnerCheck.h"
#include "platform/WebsitePasswords.h"
#include "tab/NotifyBridge.h"
#include "tab/PageFactory.h"
#include "tab/WebsiteDataStore.h"
#include "platform/PromptPresenter.h"

#include "platform/Uuid.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class FaviconCache;
class Tab;

// The assistant as the page context menu needs it. The AI module implements it.
class PageAssistant {
public:
    virtual ~PageAssistant() = default;
    // Whether a provider is set up, so the assistant can answer.
    virtual bool available() const = 0;
    // "Ask Vimek About This Page": the assistant summarises the window's current page.
    virtual void askAboutPage(Browser& window) = 0;
    // A question about the text selected in `tab`; no prompt lets the user write one.
    virtual void askAboutSelection(Browser& window, Tab& tab, const std::optional<std::string>& prompt) = 0;
};

enum class Privacy { Ordinary, Private };

// An installed web browser other than this one.
struct OtherBrowser {
    std::string id; // the desktop entry
    std::string name;
};

// What a window model needs from the rest of the program. The application fills it once;
// tests fill it with fakes. Every pointer except the page factory maker must be set.
struct BrowserServices {
    TimeSource* time = nullptr;
    Settings* settings = nullptr;
    SessionStore* sessionStore = nullptr;
    WebsiteDataStores* dataStores = nullptr;
    // May be null: the sync file then holds no bookmarks.
    BookmarkTreeSource* bookmarks = nullptr;
    // Merges another computer's sync file into the window when it is newer than what was
    // last merged from there; called before the window's own write replaces the file.
    // Gives whether it merged. Empty: nothing is merged.
    std::function<bool(Browser&)> mergeSyncFile;
    // Makes the page factory of a new window (its shared scripts and handlers depend on
    // whether the window is private). Empty: tabs never get pages (headless use).
    std::function<std::unique_ptr<PageFactory>(Privacy)> makePageFactory;
    // Where modal questions go; null: the program's shared presenter.
    PromptPresenter* prompts = nullptr;
    // Downloads and reads live folders' feeds; null: live folders never fetch.
    FeedSource* feeds = nullptr;
    // The current search engine's address with "%s" for the words; empty: the default.
    std::function<std::string()> searchTemplate;
    // Records a visit of an ordinary window in the history; empty: nothing is recorded.
    // The window never calls it for a private window, and passes its kind all the same.
    std::function<void(const std::string& url, const std::string& title, Privacy)> recordVisit;
    // The title a visited page of an ordinary window named itself with after its visit was
    // recorded; empty: titles that come late are not kept.
    std::function<void(const std::string& url, const std::string& title)> visitTitled;
    // The title history keeps for an address, or none; empty: history is not asked.
    std::function<std::optional<std::string>(const std::string& url)> visitTitle;
    // The space whose routing rule sends a link there, given the window's spaces (a rule
    // naming a space the window lacks is passed over), or none; empty: no routing rules.
    std::function<std::optional<Uuid>(const std::string& url, const std::vector<Uuid>& spaces)> routeLink;
    // Site icons; null: the program's shared cache in the profile folder.
    FaviconCache* favicons = nullptr;
    // The application that opens a scheme, and the hand-over of an address to it; empty:
    // the desktop's own (GIO).
    std::function<std::optional<std::string>(const std::string& scheme)> applicationForScheme;
    std::function<void(const std::string& url)> openExternally;
    // The assistant and the element picker the page context menu offers; null: none.
    PageAssistant* assistant = nullptr;
    // The scripts of a site's boost (its style, and after a finished load its script);
    // empty: no boosts.
    std::function<std::vector<std::string>(const std::string& host, bool finished)> boostScripts;
    // The desktop's clipboard; null: copying does nothing.
    Clipboard* clipboard = nullptr;
    // Where saved pages go; empty: the user's Downloads folder.
    std::function<std::filesystem::path()> downloadsFolder;
    // The desktop's file chooser over the window, for a page's upload: the chosen files'
    // (or folder's) paths, or none when cancelled. Empty: uploads are cancelled.
    std::function<void(std::optional<WindowHandle> window, UploadPick pick,
        std::function<void(std::optional<std::vector<std::string>>)> answer)>
        chooseFiles;
    // Shows a page's sized new window in a window of its own; empty: such windows are
    // closed unseen.
    std::function<void(std::unique_ptr<Page> page, int width, int height)> openPopupWindow;
    // The saved website logins; null: no password is offered, saved or filled.
    WebsitePasswordStore* passwords = nullptr;
    // Confirms the desktop's owner before a saved login fills while "touchIDBeforeFilling"
    // is on; null: no check is possible, and such fills are refused.
    OwnerCheck* ownerCheck = nullptr;
    // Puts a page's notification on the desktop; empty: notifications go nowhere.
    std::function<void(const DesktopNotification&)> showNotification;
    // Asks over the window where to save a file, proposing `name` in `folder`; `done` gets
    // the path chosen, or none when the user cancelled. Empty: saving asks nothing.
    std::function<void(Browser&, const std::string& name, const std::filesystem::path& folder,
        std::function<void(std::optional<std::filesystem::path>)> done)>
        chooseSavePath;
    // Rebuilds the content-blocking list from the blocking switches, installs it in every
    // window and then calls `done`; empty: there is no list to rebuild.
    std::function<void(std::function<void()> done)> reloadContentBlockers;
    // The privacy report: the hosts a tab's page loaded from (with the tab's record id, its
    // site key, and whether its window counts: not private), and each committed
    // navigation (with the record ids of every open tab of every window). Empty: no report.
    std::function<void(const std::vector<std::string>& hosts, const Uuid& tab, const std::string& site, bool counts)>
        trackerReport;
    std::function<void(const Uuid& tab, const std::set<Uuid>& openTabs)> pageCommitted;
    // Another web browser on the desktop that pages can be opened in, and opening one
    // address there; empty: none.
    std::function<std::optional<OtherBrowser>()> otherBrowser;
    std::function<void(const OtherBrowser& browser, const std::string& url)> openInOtherBrowser;
    // Shows the boost editor for the window's current site; empty: there are no boosts.
    std::function<void(Browser&)> openBoostPanel;
};

} // namespace vimek
