#pragma once

#include "model/BrowserServices.h"
#include "model/LiveFeeds.h"
#include "model/Overlay.h"
#include "model/Session.h"
#include "model/ToastAction.h"
#include "platform/TimeSource.h"
#include "tab/Tab.h"
#include "tab/TabHost.h"
#include "platform/PromptPresenter.h"

#include <sigc++/signal.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vimek {

// Whether typed text opens in a new tab or in the current one.
enum class NewTab { No, Yes };
// Whether a restored tab becomes the current one.
enum class Select { No, Yes };
// The pane of the split that a tab goes into.
enum class Side { Left, Right };
// Whether a tab brought back keeps the pin its record had.
enum class KeepPin { No, Yes };

// The model of one browser window: its spaces, live tabs, active space, split, archive and
// recently closed tabs, and the transient state its views show. Every operation that
// changes it ends with changed(), which also schedules the debounced session save.
//
// Every model is listed in Browser::all() from creation until the window closes
// (windowClosing). The primary window is the first ordinary model there; only it writes the
// session file, and the others pass their saves to it.
class Browser final : public TabHost, public std::enable_shared_from_this<Browser> {
public:
    static std::shared_ptr<Browser> create(Privacy privacy, const BrowserServices& services);
    ~Browser() override;
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // The process-wide list of window models in creation order.
    static const std::vector<std::shared_ptr<Browser>>& all();
    // The first ordinary window, or null.
    static Browser* primary();
    // Empties the list (tests only).
    static void resetAllForTesting();
    // The close order of a window: save it; when it was the primary window, hand its
    // content to the next ordinary window; let its pages go; remove it from all(); and let
    // the new primary window save.
    static void windowClosing(Browser& closing);

    bool isPrivate() const { return m_privacy == Privacy::Private; }
    const std::shared_ptr<WebsiteDataStore>& dataStore() const { return m_dataStore; }

    // --- State -------------------------------------------------------------------------
    const std::vector<Space>& spaces() const { return m_spaces; }
    const std::vector<std::unique_ptr<Tab>>& tabs() const { return m_tabs; }
    const Uuid& activeSpaceID() const { return m_activeSpaceID; }
    const std::vector<TabRecord>& closed() const { return m_closed; }
    const std::vector<TabRecord>& archive() const { return m_archive; }
    const std::vector<Uuid>& split() const { return m_split; }
    double splitRatio() const { return m_splitRatio; }
    const std::optional<std::string>& toast() const { return m_toast; }
    const std::optional<ToastAction>& toastAction() const { return m_toastAction; }
    bool editingSpace() const { return m_editingSpace; }
    int spaceStepDirection() const { return m_spaceStepDirection; }
    const std::map<Uuid, Date>& leftAt() const { return m_leftAt; }
    const std::optional<Overlay>& overlay() const { return m_overlay; }
    // Shows or closes the palette over the page.
    void setOverlay(std::optional<Overlay> overlay);
    Tab* peekTab() const { return m_peekTab.get(); }
    // Shows a tab that is not among the window's tabs in the peek overlay (none: no peek).
    // The tab is made with makeTab of this window.
    void setPeekTab(std::unique_ptr<Tab> tab);
    // The address loading ahead of time in a hidden page, if any.
    const std::optional<std::string>& preloadedURL() const { return m_preloadedURL; }
    // Whether the assistant panel is open beside the page.
    bool aiOpen() const { return m_aiOpen; }
    void setAIOpen(bool open);

    // The window that shows this model, set by the view layer; prompts are shown over it.
    std::optional<WindowHandle> window() const { return m_window; }
    void setWindow(WindowHandle window) { m_window = window; }

    // --- Change signal and saving -------------------------------------------------------
    // Announces a change and saves 0.8 s after the last one (never in a private window).
    void changed();
    // Emitted by changed() before the save is scheduled.
    sigc::signal<void()>& signalChanged() { return m_changedSignal; }
    // A save 1.5 s from now, sharing one pending slot with changed().
    void scheduleSave() override;
    bool savePending() const { return m_saveWork.pending(); }
    // Saves the session (merged across windows) and writes the sync file.
    void saveNow();
    // Builds the merged session of all ordinary windows and writes it (primary only; any
    // other window passes the call to the primary).
    void saveSession();
    Session mergedSession() const;
    // Writes "Vimek Sync.json" into the sync folder, when one is set.
    void writeFolderSync();
    // The content of a closing primary window moves here.
    void adoptClosingWindow(Browser& closing);

    static constexpr double changeSaveDelay = 0.8;
    static constexpr double loadSaveDelay = 1.5;
    static constexpr double housekeepingInterval = 60;

    // --- Toasts -------------------------------------------------------------------------
    void showToast(const std::string& text);
    void showToastWithAction(const std::string& text, const std::string& title, std::function<void()> run);
    // The toast view's button: clears the toast first, then runs the action, so a toast
    // that the action shows stays up with its own timing.
    void pressToastButton();
    void dismissToast();
    // Shows a message that must be read in full, such as a damaged file found at start-up.
    // Such messages wait in turn and show one after another, each for its whole time; a
    // command's toast that comes meanwhile shows at once, and the message it interrupted
    // shows again after it.
    void queueToast(const std::string& text);
    std::size_t queuedToasts() const { return m_toastQueue.size(); }
    sigc::signal<void()>& toastChanged() { return m_toastChanged; }

    static constexpr double toastDuration = 3.2;
    static constexpr double toastWithActionDuration = 6.0;

    // --- Lookups ------------------------------------------------------------------------
    // The active space; the first space when none has the active id.
    const Space& activeSpace() const;
    Tab* activeTab() const;
    Tab* tab(const Uuid& id) const;
    void setActiveSpaceTab(const std::optional<Uuid>& id);

    // --- Tabs ---------------------------------------------------------------------------
    // A tab of this window made from a record; it has no page until it is loaded.
    std::unique_ptr<Tab> makeTab(TabRecord record);
    // Inserts a made tab by the rule of the setting newTabPosition ("end", else right after
    // `after`; pinned tabs always at the end). Neither loads, selects nor signals.
    Tab& openTab(std::unique_ptr<Tab> tab, const Tab* after = nullptr);

    std::vector<Tab*> favoriteTabs() const;
    std::vector<Tab*> spaceTabs() const;
    std::vector<Tab*> pinnedTabs() const;
    // Loose tabs of the active space: not pinned and not in one of its folders.
    std::vector<Tab*> sidebarTabs() const;
    // Favorites, pinned tabs, then loose tabs: the order of next/previous and Ctrl+1...9.
    std::vector<Tab*> keyboardOrder() const;
    bool isShowingSplit() const;

    // Opens typed text (an address, a site shortcut or a search) in the current tab, or in
    // a new selected tab; text that makes no address changes nothing.
    void openURL(const std::string& text, NewTab newTab);
    // The address typed text stands for (a site shortcut or a search with the chosen
    // engine), or none.
    std::optional<std::string> addressForInput(const std::string& text) const;
    // Starts loading the address the text stands for in a hidden page, so that opening it
    // shows the page at once.
    void preload(const std::string& text);
    // Stops and drops the preloaded page (the palette closed without opening it).
    void cancelPreload();
    // The record of every new loose tab: of the active space, last active now.
    TabRecord freshRecord(const std::string& url) const;
    // Opens an address in a new background tab after the current one (agent tools).
    Tab& newTab(const std::optional<std::string>& url, const std::optional<Uuid>& spaceID = std::nullopt);
    void selectTab(Tab& tab);
    // Closes the tab (the current one when none); a pinned tab with a home address only
    // goes home.
    void closeTab(Tab* tab = nullptr);
    void stepTab(int offset);
    // Moves the current tab one place up (negative) or down among the tabs it is listed
    // with (favorites, pins, the tabs of its folder, or the loose tabs); at the end of its
    // group it stays where it is.
    void moveCurrentTab(int direction);
    void selectTabAtIndex(int index);
    // Asks the window's views to close the window (last tab closed).
    sigc::signal<void()>& closeRequested() { return m_closeRequested; }

    // --- Spaces -------------------------------------------------------------------------
    void addSpace(const std::optional<std::string>& name = std::nullopt,
        const std::optional<std::string>& color = std::nullopt, const std::optional<std::string>& icon = std::nullopt);
    void updateSpace(const Uuid& id, const std::function<void(Space&)>& change);
    void selectSpace(const Uuid& id);
    void stepSpace(int offset);
    // Deletes the space and its tabs (favorites stay) and offers Undo.
    void deleteSpace(const Uuid& id);
    void restoreDeletedSpace(const Space& space, size_t index, const std::vector<TabRecord>& tabs);
    // The delete command of the sidebar and the settings: a space without tabs that would
    // close goes at once; otherwise the user confirms first.
    void confirmDeleteSpace(const Uuid& id);
    static const std::vector<std::string>& spacePalette();
    static const std::vector<std::string>& spaceIconList();

    // --- Pins, favorites and folders ---------------------------------------------------
    void togglePin(Tab* tab = nullptr);
    void toggleFavorite(Tab* tab = nullptr);
    // The end of a drag in the sidebar: the target row's flags decide what the tab becomes.
    void placeDroppedTab(const Uuid& tabID, const std::optional<Uuid>& before, bool pinned,
        const std::optional<bool>& favorite);
    // Sends a pin back to its home address, selecting it when it is not the current tab.
    void backToPinnedPage(Tab& tab);
    // Makes the tab's current address the one its pin comes back to.
    void setPinHome(Tab& tab);
    // Opens and selects a fresh loose copy of the tab's address (the current tab when none).
    void duplicateTab(Tab* tab = nullptr);
    // "Move to Folder": the tab becomes a loose tab of the active space inside the folder.
    void moveTabToFolder(Tab& tab, const Uuid& folderID);
    // Gives the new folder's id; none when the window has no active space.
    std::optional<Uuid> createFolder(const std::string& name, const std::optional<std::string>& feed = std::nullopt, Tab* tab = nullptr);
    // The space's folders (none given: the active space's); empty when it has none.
    std::vector<TabFolder> activeFolders(const std::optional<Uuid>& spaceID = std::nullopt) const;
    // Fetches a live folder's feed into the store; a folder without a usable feed address
    // does nothing. A fetch that gets no answer keeps the entries the folder had.
    void fetchFolderFeed(const TabFolder& folder, LiveFeeds& store);
    static constexpr size_t feedEntryLimit = 15;

    // --- Closed tabs and the archive ---------------------------------------------------
    // Brings a recently closed tab back as a new, selected tab, in its own space while the
    // window still has it, else in the active space.
    void reopenClosedTab(const TabRecord& record);
    // "Reopen Closed Tab": the most recently closed tab; nothing when none was closed.
    void reopenLastClosedTab();
    void closeOtherTabs(Tab& keep);
    void closeTabsBelow(Tab& tab);
    void closeTabsWithUndo(const std::vector<Tab*>& tabs, const std::string& noun, Tab& keep);
    // The Undo of a bulk close: new, unselected tabs after the current one, in the old order.
    void reopenClosedTabs(const std::vector<TabRecord>& records);
    // Closes a tab into the archive; pins and favorites are never archived.
    void archiveTab(Tab& tab);
    // "Clear Today's Tabs": archives the active space's loose tabs, with Undo.
    void archiveTabs();
    void restoreArchivedTab(const TabRecord& record, Select select);
    // Restores the archived records with those ids, unselected (the archive's Undo).
    void undoArchive(const std::vector<Uuid>& ids);
    void moveTabToSpace(Tab& tab, const Uuid& spaceID);
    static constexpr size_t archiveLimit = 300;

    // --- Split view and peek -----------------------------------------------------------
    void openSplit(Tab& tab, Side side);
    // Ends the split; `keep` names the tab that stays on screen.
    void endSplit(const std::optional<Uuid>& keep = std::nullopt);
    // The divider's share for the left pane, kept between 0.2 and 0.8.
    void setSplitRatio(double ratio);
    // Turns the peeked page into an ordinary, selected tab of the active space.
    void keepPeekTab();
    static constexpr double splitRatioMin = 0.2;
    static constexpr double splitRatioMax = 0.8;

    // --- Sidebar marks and tab commands (BrowserSidebar.cpp) -------------------------
    // Transient marks of the window's views: publishing them redraws the views but saves
    // nothing.
    const std::optional<Uuid>& renamingTab() const { return m_renamingTab; }
    void setRenamingTab(const std::optional<Uuid>& id);
    const std::optional<Uuid>& draggingTab() const { return m_draggingTab; }
    void setDraggingTab(const std::optional<Uuid>& id);
    void setEditingSpace(bool on);
    bool archiveOpen() const { return m_archiveOpen; }
    void setArchiveOpen(bool on);
    // Asks the window's views to show the side column while it hides itself; selecting a
    // tab clears it.
    bool revealColumn() const { return m_revealColumn; }
    void setRevealColumn(bool on);
    // Trims the title; an empty result clears the custom title. Ends the rename.
    void renameTab(Tab& tab, const std::string& title);
    // Gives each tab its name (none: its page's title again) in one change; tabs no
    // longer open are skipped.
    void setCustomTitles(const std::vector<std::pair<Uuid, std::optional<std::string>>>& names);
    // Starts the rename in the side column, or explains where renaming works.
    void startRename(Tab& tab);
    void toggleMute(Tab* tab = nullptr);
    void takeTabOutOfFolder(Tab& tab);
    // A new folder "New Folder" in the active space holding the tab (a pin stays pinned).
    void newFolderWithTab(Tab& tab);
    // Deletes the folder of the active space; its tabs stay open as today's tabs.
    void emptyFolder(const Uuid& folderID);

    // --- Sleeping -----------------------------------------------------------------------
    void sleepTab(Tab& tab);
    int sleepTabs(int keep);
    bool isSleepEligible(const Tab& tab) const;
    void scheduleTrim() override;
    void sleepBackgroundTabs();

    // --- Page commands -------------------------------------------------------------------
    // Zooms the current page one level in (step > 0) or out, or back to 100 % (reset), and
    // remembers the zoom for the page's site in ordinary windows.
    void zoomPage(int step, bool reset = false);
    // Prints the whole current page into a PDF in Downloads, named after its title.
    void capturePagePDF();
    // Puts text on the clipboard.
    void copyText(const std::string& text);
    // Copies the current tab's address and says so.
    void copyLink();
    void focusActivePage();
    // The system's memory-pressure response over every window.
    static void relieveMemoryPressure(bool critical);
    // The desktop said memory runs low: every window lets its spare page go, and none makes
    // one while the machine is short of memory.
    static void noteLowMemory();
    // Seconds until the machine no longer counts as short of memory; 0 when it is not.
    double shortOfMemoryFor() const;
    // The desktop says when memory runs low, never when it has recovered: a warning counts
    // for this long, and the desktop repeats it while memory stays low.
    static constexpr double memoryShortPeriod = 60;
    Date lastSeen(const Tab& tab) const;

    static constexpr double memorySaverDelay = 4.0;
    static constexpr int memorySaverKeep = 3;
    // Takes a tab's page out of service, keeping its state for the next load.
    void releaseTabView(Tab& tab);

    // --- Website data -------------------------------------------------------------------
    std::shared_ptr<WebsiteDataStore> dataStoreForSpace(const std::optional<Uuid>& spaceID);
    bool usesWindowDataStore(const Uuid& spaceID) const;

    // --- TabHost ------------------------------------------------------------------------
    std::unique_ptr<Page> makePage(const Uuid& spaceID) override;
    bool isCurrentTab(const Tab& tab) const override;
    TimeSource& time() override { return *m_services.time; }
    Settings& settings() const { return *m_services.settings; }

    // The body of the 60 s timer before its save; filled by the housekeeping operations.
    void housekeepingTick();

    // --- Pages of links, the spare page --------------------------------------------------
    // Shows `url` in a peek over the current tab: a new tab of the active space, loaded,
    // that is not among the window's tabs.
    void openPeek(const std::string& url) override;
    // Says in a toast that a routing rule sent a link into that space; the window stays.
    void announceRoute(const Uuid& spaceID);
    // The space a routing rule sends `url` to from this window, or none (always none in a
    // private window and for addresses that are not http or https).
    std::optional<Uuid> routedSpace(const std::string& url) const;
    // A link from another application that a routing rule claims: a new selected tab in the
    // rule's space, with the toast that says so. False when no rule applies.
    bool openRoutedLink(const std::string& url);
    // Opens `url` in a new tab beside the current one and shows the two side by side.
    void splitWithURL(const std::string& url);
    // The tab whose page says it does not support this browser, while the compatibility
    // bar offers help for it.
    const std::optional<Uuid>& compatPrompt() const { return m_compatPrompt; }
    // The site key of the current tab's address; empty without a current tab.
    std::string activeHost() const;
    // Whether `host` (a site key) sees the browser as Chrome: the list changes, the current
    // tab reloads with the user agent its site now wants, and a toast says so.
    void toggleChromeIdentity(bool on, const std::string& host);
    // "Not Now" on the compatibility bar: the site never raises it again.
    void dismissCompatPrompt(const std::string& host);
    // The element picker's answer for `host` (its display host) in `tab`: a selector is
    // kept in the site's hidden elements and hidden at once; anything else keeps nothing.
    void hidePickedElement(const std::optional<json::Json>& picked, const std::string& host, Tab& tab);
    void setCompatPrompt(std::optional<Uuid> tabID);
    // Makes the ready page the next new tab of the window's own data store gets, so that
    // it shows without waiting for a page to be built. Nothing in a private window or when
    // one is ready; while the machine is short of memory it is made once that has passed.
    void makeSparePage();
    bool hasSparePage() const { return m_sparePage != nullptr; }
    // The application asks for the first window's spare this long after opening it.
    static constexpr double sparePageDelay = 0.6;

    // --- TabNavigationHost ----------------------------------------------------------------
    Settings& tabSettings() override { return settings(); }
    bool isPrivateWindow() const override { return isPrivate(); }
    bool isShownInSplit(const Tab& tab) const override;
    void openLinkInNewTab(Tab& from, const std::string& url, TabFocus focus) override;
    void recordVisit(const std::string& url, const std::string& title) override;
    std::optional<bool> sitePermission(const std::string& host, const std::string& kind) override;
    bool wantsSiteIcon(Tab& tab, const std::string& host) override;
    void fetchSiteIcon(const std::string& host, const std::string& iconURL, std::function<void(FaviconImagePtr)> done) override;
    void pageReportsUnsupportedBrowser(Tab& tab) override;
    std::vector<std::string> boostScripts(const std::string& host, bool finished) override;
    std::optional<std::string> applicationNameForScheme(const std::string& scheme) override;
    void openExternally(const std::string& url) override;
    void askOpenInApp(const OpenInAppQuestion& question, std::function<void(OpenInAppAnswer)> answer) override;
    void askSignInCredentials(const std::string& host, SignInAnswer answer) override;
    void openLinkInSplit(const std::string& url) override { splitWithURL(url); }
    void pickElementToHide() override;
    bool assistantAvailable() const override;
    void askAssistantAboutPage() override;
    void askAssistantAboutSelection(Tab& tab, const std::optional<std::string>& prompt) override;

private:
    static std::vector<std::shared_ptr<Browser>>& registry();
    // When the desktop last warned that memory runs low, for the whole process.
    static std::optional<Date>& lastLowMemoryWarning();
    void scheduleSparePage(double seconds);
    Browser(Privacy privacy, const BrowserServices& services);
    void start();
    void restore(Session session);
    void scheduleSaveIn(double seconds);
    // Shows the text (with the button, if any) at once and runs `hide` after `seconds`
    // unless the window is gone by then.
    void putUpToast(std::string text, std::optional<ToastAction> action, double seconds,
        std::function<void(Browser&)> hide);
    // Shows the next queued message once no toast is up.
    void showNextQueuedToast();
    std::vector<Browser*> ordinaryWindows() const;
    Tab* nextAfterClosing(const Tab& closed, size_t index) const;
    void removeFromSplit(const Uuid& id);
    TabRecord reopenedRecord(const TabRecord& saved, KeepPin keepPin) const;
    void trimArchive();
    void archivePass(Date now);
    PromptPresenter& prompts() const;
    FaviconCache& favicons() const;

    Privacy m_privacy;
    BrowserServices m_services;
    std::shared_ptr<WebsiteDataStore> m_dataStore;
    std::unique_ptr<PageFactory> m_pageFactory;

    std::vector<Space> m_spaces;
    std::vector<std::unique_ptr<Tab>> m_tabs;
    Uuid m_activeSpaceID;
    std::vector<Uuid> m_split;
    double m_splitRatio = 0.5;
    std::vector<TabRecord> m_archive;
    std::vector<TabRecord> m_closed;
    std::map<Uuid, Date> m_leftAt;
    std::unordered_map<Uuid, std::shared_ptr<WebsiteDataStore>> m_profileStores;
    bool m_editingSpace = false;
    bool m_aiOpen = false;
    bool m_archiveOpen = false;
    // A sync file write waits for the bookmark store to read its file.
    bool m_syncWaitsForBookmarks = false;
    bool m_revealColumn = false;
    std::optional<Uuid> m_renamingTab;
    std::optional<Uuid> m_draggingTab;
    int m_spaceStepDirection = 1;

    std::optional<Overlay> m_overlay;
    std::unique_ptr<Tab> m_peekTab;
    std::optional<std::string> m_preloadedURL;
    std::unique_ptr<Page> m_preloadedPage;
    std::optional<WindowHandle> m_window;
    std::optional<Uuid> m_compatPrompt;
    std::unique_ptr<Page> m_sparePage;
    // Making the next spare waits for a later turn of the main loop.
    Timer m_spareWork;

    std::optional<std::string> m_toast;
    std::optional<ToastAction> m_toastAction;
    std::vector<Timer> m_toastHides;
    // Queued messages, the one showing (if any) first.
    std::deque<std::string> m_toastQueue;
    // Which showing of a queued message is up (0: none); each showing gets a new number,
    // so a hide never takes down a later showing of the same text.
    std::uint64_t m_queuedShowing = 0;
    std::uint64_t m_queuedShowings = 0;

    sigc::signal<void()> m_changedSignal;
    sigc::signal<void()> m_toastChanged;
    sigc::signal<void()> m_closeRequested;
    Timer m_trimWork;
    Timer m_focusWork;
    Timer m_saveWork;
    Timer m_housekeeping;
};

// Whether the folder row lists the tab: it is in that folder and not pinned.
bool isUnpinnedTabInFolder(const Tab& tab, const Uuid& folderID);

} // namespace vimek
