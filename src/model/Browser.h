#pragma once

#include "model/BrowserServices.h"
#include "model/CaptureEnd.h"
#include "model/FolderListing.h"
#include "model/InternalPage.h"
#include "model/LiveFeeds.h"
#include "model/Overlay.h"
#include "model/PasswordPrompts.h"
#include "model/Session.h"
#include "model/TabChoices.h"
#include "model/ToastAction.h"
#include "platform/QRCode.h"
#include "platform/TimeSource.h"
#include "tab/Tab.h"
#include "tab/TabHost.h"
#include "platform/PromptPresenter.h"
#include "sitetools/page/FindStats.h"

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

    // --- State (read by the views) ------------------------------------------------------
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
    // The page of the browser's own shown in place of the web content (settings, the
    // welcome tour), or none. Selecting a tab puts it away.
    const std::optional<InternalPage>& page() const { return m_page; }
    void setPage(std::optional<InternalPage> page);
    // Puts the settings (or the tour) away and gives the keyboard back to the page.
    void closeSettings();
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

    // --- Change signal and saving (BrowserSession.cpp) ----------------------------------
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

    // --- Toasts (BrowserToasts.cpp) -----------------------------------------------------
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

    // --- Lookups (Browser.cpp) ----------------------------------------------------------
    // The active space; the first space when none has the active id.
    const Space& activeSpace() const;
    Tab* activeTab() const;
    Tab* tab(const Uuid& id) const;
    void setActiveSpaceTab(const std::optional<Uuid>& id);

    // --- Tabs (BrowserTabs.cpp; makeTab in Browser.cpp) ----------------------------------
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

    // Opens an address in a new background tab after the current one (agent tools).
    Tab& newTab(const std::optional<std::string>& url, const std::optional<Uuid>& spaceID = std::nullopt);
    void selectTab(Tab& tab);
    // Gives the keyboard to the current tab's page on the next turn of the main loop.
    void focusActivePage();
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

    // --- Typed addresses (BrowserOpenURL.cpp) --------------------------------------------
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

    // --- Spaces (BrowserSpaces.cpp) -----------------------------------------------------
    void addSpace(const std::optional<std::string>& name = std::nullopt,
        const std::optional<std::string>& color = std::nullopt, const std::optional<std::string>& icon = std::nullopt);
    void updateSpace(const Uuid& id, const std::function<void(Space&)>& change);
    // Adds spaces made elsewhere (another computer's sync file) at the end, as they are;
    // the active space stays.
    void appendSpaces(std::vector<Space> spaces);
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

    // --- Pins, favorites and folders (BrowserPins.cpp) ----------------------------------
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

    // --- Closed tabs and the archive (BrowserArchive.cpp, BrowserClosed.cpp) ------------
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
    // Forgets every archived record with `id` without opening it.
    void removeFromArchive(const Uuid& id);
    // Restores the archived records with those ids, unselected (the archive's Undo).
    void undoArchive(const std::vector<Uuid>& ids);
    // The archive panel's Clear: forgets every archived tab, with Undo, which puts them back
    // before the tabs archived since.
    void clearArchive();
    void moveTabToSpace(Tab& tab, const Uuid& spaceID);
    static constexpr size_t archiveLimit = 300;

    // --- Split view and peek (BrowserSplit.cpp, BrowserMini.cpp) ------------------------
    void openSplit(Tab& tab, Side side);
    // Ends the split; `keep` names the tab that stays on screen.
    void endSplit(const std::optional<Uuid>& keep = std::nullopt);
    // The divider's share for the left pane, kept between 0.2 and 0.8.
    void setSplitRatio(double ratio);
    // Turns the peeked page into an ordinary, selected tab of the active space.
    void keepPeekTab();
    // Throws the peek away: its page is let go first, then the overlay goes.
    void closePeek();
    // "Open in Vimek" of a mini window: its live page becomes a new selected tab after the
    // current one, in the mini tab's own space (whose website data the page was made
    // with). Null when the mini tab has no page.
    Tab* adoptMiniTab(Tab& mini);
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

    // --- QR sheet (BrowserQRCode.cpp) ---------------------------------------------------
    // The code the QR sheet shows over the window, made from the current tab's address.
    const std::optional<QRCode>& qr() const { return m_qr; }
    // "Share as QR Code": the current tab's address as a QR code; an address too long for
    // one says so instead.
    void showQRCode();
    // The sheet's Done, Escape or a click beside it.
    void dismissQRCode();

    // --- Now playing (BrowserNowPlaying.cpp) -----------------------------------------------
    // The tab whose sound the sidebar's now-playing card names; whether its media was
    // paused (from the card or by the page); the media's own title, when the page gives one.
    const std::optional<Uuid>& nowPlaying() const { return m_nowPlaying; }
    bool nowPlayingPaused() const { return m_nowPlayingPaused; }
    const std::optional<std::string>& nowPlayingTitle() const { return m_nowPlayingTitle; }
    // The media timer's work: asks every tab with a page whether it plays, and what.
    void updateNowPlaying();
    // A tab's answer: "playing", "paused", "suspended" or "none".
    void handleMediaPlaybackState(const std::string& state, Tab& tab);
    // The audible script's answer for a playing tab: [audible, "Title · Artist"].
    void handleAudibleAnswer(const std::optional<json::Json>& answer, Tab& tab);
    // The card's play/pause button: resumes the paused media of the now-playing tab, or
    // pauses it.
    void toggleNowPlayingPlayback();
    // "Hide This Card": the card goes, and stays away while that tab goes on playing (until
    // it stops, or another tab plays); nothing is paused or muted.
    void hideNowPlaying();
    static constexpr double mediaInterval = 2.5;

    // --- Sleeping and memory (BrowserSleep.cpp) ------------------------------------------
    void sleepTab(Tab& tab);
    int sleepTabs(int keep);
    bool isSleepEligible(const Tab& tab) const;
    void scheduleTrim() override;
    void sleepBackgroundTabs();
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
    // The body of the 60 s timer before its save; filled by the housekeeping operations.
    void housekeepingTick();

    // --- Find on page (BrowserFind.cpp) --------------------------------------------------
    // The find bar is shown over the page.
    bool findOpen() const { return m_findOpen; }
    void setFindOpen(bool open);
    // Find…: shows the bar and asks it to take the keyboard, also when it is already up.
    void openFind();
    sigc::signal<void()>& findFocusRequested() { return m_findFocusRequested; }
    // The find bar's text; it outlives closing the bar.
    const std::string& findText() const { return m_findText; }
    void setFindText(const std::string& text);
    // The last search found nothing.
    bool findMiss() const { return m_findMiss; }
    // The counter of the search in the current tab, as {index, total}; zeros while that
    // tab has none (each tab counts its own search).
    std::pair<int, int> findCounter() const;
    sigc::signal<void()>& findStatsChanged() { return m_findStats.changed(); }
    // Searches the current tab for findText once, forwards or backwards, wrapping; then
    // counts the matches. Nothing without a current page or with no text.
    void findInPage(bool backwards);
    // The counting after a search: the page's count goes to the window's counter, or the
    // counter is cleared when nothing was found.
    void countMatches(bool found, bool backwards);
    // Ends the search of the tab searched last: its highlights go and the counter clears.
    void endFindInPage();

    // --- Page capture (BrowserCapture.cpp) ----------------------------------------------
    // "Capture an Area…": the overlay over the current page, where the user drags out an
    // area (Space takes the whole page, Escape cancels).
    void captureArea();
    bool captureOverlay() const { return m_captureOverlay; }
    // The overlay's answer: an area of the page (in the page's points), or none.
    using CaptureEnd = vimek::CaptureEnd;
    void finishCaptureArea(CaptureEnd end, double x = 0, double y = 0, double width = 0, double height = 0);
    // "Capture the Full Page as PNG": the whole page, long pages at a lower resolution.
    void captureFullPage();
    // The last capture, on the clipboard and shown in the card until dismissed.
    const std::shared_ptr<PageImage>& captureResult() const { return m_captureResult; }
    void dismissCapture();

    // --- Page commands (BrowserPageCommands.cpp) -----------------------------------------
    // Zooms the current page one level in (step > 0) or out, or back to 100 % (reset), and
    // remembers the zoom for the page's site in ordinary windows.
    void zoomPage(int step, bool reset = false);
    // Prints the whole current page into a PDF in Downloads, named after its title.
    void capturePagePDF();
    // Puts text on the clipboard.
    void copyText(const std::string& text);
    // Copies the current tab's address and says so.
    void copyLink();
    // Saves the current web page as one MHTML file where the user chooses.
    void savePageAs();
    // The desktop's print dialog for the current page.
    void printPage();
    // Copies a picture of the visible part of the current page.
    void copyPagePicture();

    // --- Page scripts (BrowserPageScripts.cpp) -------------------------------------------
    // Copies the current page's visible text as Markdown, under its title and address.
    void copyPageAsMarkdown();
    // The Markdown script's answer for the tab: text is copied, anything else is dropped.
    void copyMarkdownResult(const std::optional<json::Json>& result, const Uuid& tabID);
    // Puts the current page in reading mode, or takes it out.
    void toggleReadingMode();
    // The reading script's answer for the tab: "on" or "off" follows the page; anything else
    // says the page can't be read that way and leaves the tab as it was.
    void applyReadingResult(const std::optional<json::Json>& result, const Uuid& tabID);
    // Shows the current page's source in a new tab beside it.
    void viewSource();
    // The source script's answer: text opens as the source of the page titled `title`.
    void showSource(const std::optional<json::Json>& result, const std::string& title);

    // --- Website data (Browser.cpp) -----------------------------------------------------
    std::shared_ptr<WebsiteDataStore> dataStoreForSpace(const std::optional<Uuid>& spaceID);
    bool usesWindowDataStore(const Uuid& spaceID) const;

    // --- TabHost (Browser.cpp, BrowserTabs.cpp) -----------------------------------------
    std::unique_ptr<Page> makePage(const Uuid& spaceID) override;
    bool isCurrentTab(const Tab& tab) const override;
    void tabGotPage(Tab& tab) override;
    TimeSource& time() override { return *m_services.time; }
    Settings& settings() const { return *m_services.settings; }

    // --- Links, peeks, routing and the spare page (BrowserNavigation.cpp) ----------------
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
    // Opens `url` (text as typed, or a link) in a new tab beside the current one and shows
    // the two side by side. Without an address: ends a split that is showing, else puts
    // the first other loose tab beside the current one, or an empty tab with the palette
    // open for its address when there is none.
    void splitWithURL(const std::optional<std::string>& url = std::nullopt);
    // The tab whose page says it does not support this browser, while the compatibility
    // bar offers help for it.
    const std::optional<Uuid>& compatPrompt() const { return m_compatPrompt; }
    void setCompatPrompt(std::optional<Uuid> tabID);
    // Makes the ready page the next new tab of the window's own data store gets, so that
    // it shows without waiting for a page to be built. Nothing in a private window or when
    // one is ready; while the machine is short of memory it is made once that has passed.
    void makeSparePage();
    bool hasSparePage() const { return m_sparePage != nullptr; }
    // The application asks for the first window's spare this long after opening it.
    static constexpr double sparePageDelay = 0.6;

    // --- Site switches (BrowserSiteSwitches.cpp, BrowserHiddenElements.cpp) --------------
    // The site key of the current tab's address; empty without a current tab.
    std::string activeHost() const;
    // Whether `host` (a site key) sees the browser as Chrome: the list changes, the current
    // tab reloads with the user agent its site now wants, and a toast says so.
    void toggleChromeIdentity(bool on, const std::string& host);
    // Ads and trackers on `host` (a site key) are blocked again, or allowed: the list
    // changes, the blocking list is rebuilt, and the current tab reloads once it is in.
    void toggleAdblockForSite(bool block, const std::string& host);
    // JavaScript for `host` is allowed again or switched off; the current tab reloads.
    void toggleJavaScriptForSite(bool allowed, const std::string& host);
    // Whether pages of `host` get Ctrl+T, Ctrl+W, Ctrl+L, Ctrl+K and Ctrl+1-9 before the
    // browser does. Nothing reloads: the keys read the list as they are pressed.
    void setSiteOwnsKeys(bool on, const std::string& host);
    // Removes the cookies and website data of `host` from the store of the current tab's
    // space (a space with its own data has its own store) and says what happened.
    void clearSiteData(const std::string& host);
    // The browser that "Open in" offers, if the desktop has one.
    std::optional<OtherBrowser> otherBrowser() const;
    // Opens the current tab's address in that browser.
    void openInApp();
    // Stores the site's decision for a permission kind under its site key (none forgets
    // it) and drops the entry kept under the host as given. Autoplay takes effect in the
    // site's open pages at once.
    void setSitePermission(const std::string& host, const std::string& kind, std::optional<bool> decision);
    // Shows the boost editor for the current site.
    void openBoostPanel();
    // Whether the site panel shows on the address pill.
    bool sitePanel() const { return m_sitePanel; }
    void setSitePanel(bool on);
    // "Not Now" on the compatibility bar: the site never raises it again.
    void dismissCompatPrompt(const std::string& host);
    // The element picker's answer for `host` (its display host) in `tab`: a selector is
    // kept in the site's hidden elements and hidden at once; anything else keeps nothing.
    void hidePickedElement(const std::optional<json::Json>& picked, const std::string& host, Tab& tab);

    // --- TabNavigationHost (BrowserNavigation.cpp, BrowserSiteSwitches.cpp, BrowserPageRequests.cpp)
    Settings& tabSettings() override { return settings(); }
    bool isPrivateWindow() const override { return isPrivate(); }
    bool isShownInSplit(const Tab& tab) const override;
    void openLinkInNewTab(Tab& from, const std::string& url, TabFocus focus) override;
    void recordVisit(const std::string& url, const std::string& title) override;
    void visitTitled(const std::string& url, const std::string& title) override;
    std::optional<bool> sitePermission(const std::string& host, const std::string& kind) override;
    bool wantsSiteIcon(Tab& tab, const std::string& host) override;
    void fetchSiteIcon(const std::string& host, const std::string& iconURL, std::function<void(FaviconImagePtr)> done) override;
    void pageReportsUnsupportedBrowser(Tab& tab) override;
    std::vector<std::string> boostScripts(const std::string& host, bool finished) override;
    void pageCommitted(Tab& tab) override;
    void pageReportsHosts(Tab& tab, const std::vector<std::string>& hosts) override;
    std::optional<std::string> applicationNameForScheme(const std::string& scheme) override;
    void openExternally(const std::string& url) override;
    void noApplicationForScheme(const std::string& scheme) override;
    void askOpenInApp(const OpenInAppQuestion& question, std::function<void(OpenInAppAnswer)> answer) override;
    void askSignInCredentials(const std::string& host, SignInConnection connection, SignInAnswer answer) override;
    void openLinkInSplit(const std::string& url) override { splitWithURL(url); }
    void pickElementToHide() override;
    bool assistantAvailable() const override;
    void askAssistantAboutPage() override;
    void askAssistantAboutSelection(Tab& tab, const std::optional<std::string>& prompt) override;
    void presentPageDialog(PromptContent content, const std::string& host,
        std::function<void(std::optional<PromptResult>)> done) override;
    void chooseFiles(UploadPick pick, std::function<void(std::optional<std::vector<std::string>>)> answer) override;
    void askSitePermission(const std::string& host, const std::string& kind, std::function<void(bool allowed)> done) override;
    bool allowNewWindow(Tab& from, const NewWindowRequest& request) override;
    void openNewWindow(Tab& from, std::unique_ptr<Page> page, const NewWindowRequest& request,
        const NewWindowFeatures& features) override;
    void pageClosedItself(Tab& tab) override;
    void handleNotifyMessage(Tab& tab, const nlohmann::json& body, const Page::ScriptReply& reply) override;
    void handlePasswordMessage(Tab& tab, const nlohmann::json& body) override;

    // --- Website passwords (BrowserPasswords.cpp) ----------------------------------------
    // The pending offer to save a password, and the open fill menu; at most one each.
    const std::optional<SavePrompt>& savePrompt() const { return m_savePrompt; }
    const std::optional<FillMenu>& fillMenu() const { return m_fillMenu; }
    // Either changed; they are transient and never saved.
    sigc::signal<void()>& passwordPromptsChanged() { return m_passwordPromptsChanged; }
    // Save or Update: keeps the password in the keyring; a failure keeps the bar and says why.
    void acceptSavePrompt();
    // "Not Now".
    void dismissSavePrompt();
    // "Never for This Site".
    void neverSaveForSite();
    // Fills a saved login into the menu's page, still on the menu's site; with
    // "touchIDBeforeFilling" on, only once the desktop's owner confirmed it.
    void fillLogin(const SavedLogin& login);
    // Why nothing filled: no check could run on this desktop, or the password typed into
    // it wasn't the user's. A cancelled check needs no words.
    static const char* const ownerCheckRefusal;
    static const char* const ownerCheckWrongPassword;
    // Fills the strong password the menu shows; it stays offered for the site until saved.
    void fillStrongPassword();
    void closeFillMenu();

    // --- Site permissions (BrowserPageRequests.cpp) -------------------------------------
    // Stores a site's answer (none clears it) for every window; a changed "autoplay" takes
    // effect at once in the open pages of that site.
    static void setSitePermission(Settings& settings, const std::string& host, const std::string& kind,
        std::optional<bool> answer);
    // A sized new window gets these for a dimension the page left out.
    static constexpr int popupDefaultWidth = 520;
    static constexpr int popupDefaultHeight = 640;

private:
    // Browser.cpp
    Browser(Privacy privacy, const BrowserServices& services);
    static std::vector<std::shared_ptr<Browser>>& registry();
    std::vector<Browser*> ordinaryWindows() const;
    void start();
    void restore(Session session);
    // BrowserSession.cpp
    void scheduleSaveIn(double seconds);
    // BrowserToasts.cpp
    // Shows the text (with the button, if any) at once and runs `hide` after `seconds`
    // unless the window is gone by then.
    void putUpToast(std::string text, std::optional<ToastAction> action, double seconds,
        std::function<void(Browser&)> hide);
    // Shows the next queued message once no toast is up.
    void showNextQueuedToast();
    // BrowserTabs.cpp
    Tab* nextAfterClosing(const Tab& closed, size_t index) const;
    void removeFromSplit(const Uuid& id);
    // BrowserArchive.cpp
    TabRecord reopenedRecord(const TabRecord& saved, KeepPin keepPin) const;
    void trimArchive();
    // BrowserSleep.cpp
    // When the desktop last warned that memory runs low, for the whole process.
    static std::optional<Date>& lastLowMemoryWarning();
    void archivePass(Date now);
    // BrowserCapture.cpp
    void captureTaken(std::shared_ptr<PageImage> image, const char* failure);
    // BrowserNavigation.cpp
    void scheduleSparePage(double seconds);
    PromptPresenter& prompts() const;
    FaviconCache& favicons() const;
    // The site's cached icon for a prompt, or none.
    Glib::RefPtr<Gio::Icon> siteIcon(const std::string& host) const;
    // BrowserPasswords.cpp
    void setSavePrompt(std::optional<SavePrompt> prompt);
    void setFillMenu(std::optional<FillMenu> menu);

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
    bool m_sitePanel = false;
    std::optional<Uuid> m_renamingTab;
    std::optional<Uuid> m_draggingTab;
    int m_spaceStepDirection = 1;
    std::optional<QRCode> m_qr;
    std::optional<Uuid> m_nowPlaying;
    // The tab whose card the user hid while it plays.
    std::optional<Uuid> m_nowPlayingHidden;
    bool m_nowPlayingPaused = false;
    std::optional<std::string> m_nowPlayingTitle;

    std::optional<Overlay> m_overlay;
    std::optional<InternalPage> m_page;
    bool m_findOpen = false;
    bool m_captureOverlay = false;
    std::shared_ptr<PageImage> m_captureResult;
    Timer m_captureWork;
    bool m_findMiss = false;
    std::string m_findText;
    FindStats m_findStats;
    // The tab the last search ran in: its matches stay highlighted until the search ends.
    std::optional<Uuid> m_findTab;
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
    sigc::signal<void()> m_findFocusRequested;
    Timer m_trimWork;
    Timer m_focusWork;
    Timer m_saveWork;
    Timer m_housekeeping;
    NotifyRateLimit m_notifyLimit;
    std::optional<SavePrompt> m_savePrompt;
    std::optional<FillMenu> m_fillMenu;
    // The strong password offered for a site, until a save of it is accepted.
    std::map<std::string, std::string> m_strongPasswords;
    sigc::signal<void()> m_passwordPromptsChanged;
    Timer m_mediaTimer;
};

} // namespace vimek
