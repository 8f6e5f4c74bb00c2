/*
 * Maps action names to what they do in a window. runWindowCommand looks a name up in one table and
 * calls its entry with the window and a number; hasWindowCommand reads the same table, so the two
 * agree on which names exist. What the number means is up to the entry: an offset, a direction, an
 * index or a choice, and many ignore it. Entries that need a current tab or its page go through
 * onTab or onPage, which do nothing when it is absent.
 */
#include "app/WindowCommands.h"

#include "app/BookmarkCommands.h"
#include "app/OtherBrowserImport.h"
#include "app/SpacesExchange.h"
#include "app/TabCommands.h"
#include "app/UserAgentChoice.h"
#include "library/Bookmarks.h"
#include "library/ReadingList.h"
#include "model/Browser.h"
#include "model/Overlay.h"
#include "sitetools/translate/PageTranslator.h"

#include <functional>
#include <map>

namespace vimek {

namespace {

// Web-page commands reach the current tab's page, and nothing happens for a sleeping tab.
void onPage(Browser& b, const std::function<void(Page&)>& command)
{
    if (Tab* tab = b.activeTab())
        if (Page* page = tab->page())
            command(*page);
}

// Tab commands act on the current tab and do nothing without one.
void onTab(Browser& b, const std::function<void(Tab&)>& command)
{
    if (Tab* tab = b.activeTab())
        command(*tab);
}

void flip(Browser& b, const char* key)
{
    // A key that was never stored counts as off, so its first flip turns it on.
    b.settings().set(key, !b.settings().boolValue(key, false));
}

using Command = std::function<void(Browser&, int)>;

const std::map<std::string, Command>& commands()
{
    // Built on the first call and kept for the rest of the run. The entries capture nothing; the
    // window comes in with each call, so one table serves every window. Names must be unique:
    // std::map keeps the first of two equal keys and silently drops the other.
    static const std::map<std::string, Command> table = {
        {"new-tab", [](Browser& b, int) { newTabCommand(b); }},
        {"open-location", [](Browser& b, int) { b.setOverlay(Overlay{PaletteMode::Address}); }},
        {"reopen-closed-tab", [](Browser& b, int) { b.reopenLastClosedTab(); }},
        {"close-tab", [](Browser& b, int) { closeTabCommand(b); }},
        {"command-center",
            [](Browser& b, int) {
                // Closes whatever overlay is open, not just the search palette. "search-history"
                // below has no such test and sets the search palette each time.
                if (b.overlay())
                    b.setOverlay(std::nullopt);
                else
                    b.setOverlay(Overlay{PaletteMode::Search});
            }},
        {"search-history", [](Browser& b, int) { b.setOverlay(Overlay{PaletteMode::Search}); }},
        {"reload", [](Browser& b, int) { onTab(b, [](Tab& t) { t.reload(); }); }},
        {"reload-bypassing-cache", [](Browser& b, int) { onTab(b, [](Tab& t) { t.reload(ReloadCache::Bypass); }); }},
        {"stop", [](Browser& b, int) { onPage(b, [](Page& p) { p.stopLoading(); }); }},
        {"back", [](Browser& b, int) { onPage(b, [](Page& p) { p.goBack(); }); }},
        {"forward", [](Browser& b, int) { onPage(b, [](Page& p) { p.goForward(); }); }},
        {"pin-tab", [](Browser& b, int) { b.togglePin(); }},
        {"toggle-favorite", [](Browser& b, int) { b.toggleFavorite(); }},
        {"step-tab", [](Browser& b, int offset) { b.stepTab(offset); }},
        {"move-tab", [](Browser& b, int direction) { b.moveCurrentTab(direction); }},
        {"select-tab", [](Browser& b, int index) { b.selectTabAtIndex(index); }},
        {"step-space", [](Browser& b, int offset) { b.stepSpace(offset); }},
        {"select-space",
            [](Browser& b, int number) {
                // Spaces are numbered from 1: with three spaces, 3 picks index 2 and 4 does
                // nothing. A command run without a number arrives as 0 and is ignored too. The
                // lower bound also keeps the index below from going negative.
                if (number >= 1 && static_cast<size_t>(number) <= b.spaces().size())
                    b.selectSpace(b.spaces()[number - 1].id);
            }},
        {"new-space", [](Browser& b, int) { b.addSpace(); }},
        {"sleep-background-tabs", [](Browser& b, int) { b.sleepBackgroundTabs(); }},
        {"duplicate-tab", [](Browser& b, int) { b.duplicateTab(); }},
        {"mute-tab", [](Browser& b, int) { b.toggleMute(); }},
        {"back-to-pinned-page", [](Browser& b, int) { onTab(b, [&](Tab& t) { b.backToPinnedPage(t); }); }},
        {"rename-tab", [](Browser& b, int) { onTab(b, [&](Tab& t) { b.startRename(t); }); }},
        {"close-other-tabs", [](Browser& b, int) { onTab(b, [&](Tab& t) { b.closeOtherTabs(t); }); }},
        {"clear-todays-tabs", [](Browser& b, int) { b.archiveTabs(); }},
        {"show-archive", [](Browser& b, int) { b.setArchiveOpen(true); }},
        // The column's appearance is one setting for every window.
        {"fold-column",
            [](Browser& b, int) {
                // Leaves the top layout before folding. The flip still follows, so a window in the
                // top layout with "folded" already on ends up at the side with it off.
                if (b.settings().stringValue("layout", "side") == "top")
                    b.settings().set("layout", "side");
                flip(b, "folded");
            }},
        {"toggle-tabs-layout",
            [](Browser& b, int) {
                // Any stored value other than "top" counts as the side layout, so the toggle turns
                // it into "top".
                b.settings().set("layout", b.settings().stringValue("layout", "side") == "top" ? "side" : "top");
            }},
        {"hide-column", [](Browser& b, int) { flip(b, "autoHideColumn"); }},
        {"toggle-bookmarks-bar", [](Browser& b, int) { flip(b, "showBookmarksBar"); }},
        {"toggle-ai-panel", [](Browser& b, int) { b.setAIOpen(!b.aiOpen()); }},
        {"zoom-in", [](Browser& b, int) { b.zoomPage(+1); }},
        {"zoom-out", [](Browser& b, int) { b.zoomPage(-1); }},
        {"actual-size", [](Browser& b, int) { b.zoomPage(0, true); }},
        {"capture-page-pdf", [](Browser& b, int) { b.capturePagePDF(); }},
        {"bring-arc-over", [](Browser& b, int) { bringArcOver(b, importRoot()); }},
        {"export-spaces", [](Browser& b, int) { exportSpacesCommand(b); }},
        {"import-spaces", [](Browser& b, int) { importSpacesCommand(b); }},
        {"copy-link", [](Browser& b, int) { b.copyLink(); }},
        {"save-page-as", [](Browser& b, int) { b.savePageAs(); }},
        {"print-page", [](Browser& b, int) { b.printPage(); }},
        {"copy-page-markdown", [](Browser& b, int) { b.copyPageAsMarkdown(); }},
        {"copy-page-picture", [](Browser& b, int) { b.copyPagePicture(); }},
        {"reading-mode", [](Browser& b, int) { b.toggleReadingMode(); }},
        {"hide-something", [](Browser& b, int) { b.pickElementToHide(); }},
        {"view-source", [](Browser& b, int) { b.viewSource(); }},
        {"split-view", [](Browser& b, int) { b.splitWithURL(); }},
        {"bookmark-page", [](Browser& b, int) { bookmarkPage(b, Bookmarks::shared()); }},
        {"add-to-reading-list", [](Browser& b, int) { saveToReadingList(b, ReadingList::shared()); }},
        {"share-qr-code", [](Browser& b, int) { b.showQRCode(); }},
        {"user-agent",
            [](Browser& b, int choice) {
                // The position is the number callers pass: 0 is safari, 1 chrome, 2 firefox.
                // Reordering the list changes what existing callers get, and the bound below must
                // grow with it. A command run without a number picks safari.
                static const char* const choices[] = {"safari", "chrome", "firefox"};
                if (choice >= 0 && choice < 3)
                    setUserAgentChoice(b, choices[choice]);
            }},
        {"find", [](Browser& b, int) { b.openFind(); }},
        {"translate-page",
            [](Browser& b, int) {
                // There may be no shared translator, and then the command does nothing.
                if (auto* translator = PageTranslator::shared())
                    translator->translatePage(b);
            }},
        {"capture-area", [](Browser& b, int) { b.captureArea(); }},
        {"capture-full-page", [](Browser& b, int) { b.captureFullPage(); }},
        {"find-next", [](Browser& b, int) { b.findInPage(false); }},
        {"find-previous", [](Browser& b, int) { b.findInPage(true); }},
    };
    return table;
}

} // namespace

// Tells only that the name is known, not that running it now would have an effect: "stop" is known
// even when the current tab has no page.
bool hasWindowCommand(const std::string& action) { return commands().contains(action); }

bool runWindowCommand(Browser& front, const std::string& action, std::optional<int> target)
{
    // The match is exact, case included: "New-Tab" is not "new-tab".
    auto it = commands().find(action);
    if (it == commands().end())
        return false;
    // A missing target becomes 0, so entries that read the number must cope with 0 as "none
    // given": "step-tab" then passes on an offset of 0.
    it->second(front, target.value_or(0));
    // True means the name was found and its entry ran, not that anything changed; "back" without a
    // page also gives true.
    return true;
}

} // namespace vimek
