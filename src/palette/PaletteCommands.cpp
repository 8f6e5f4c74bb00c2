/*
 * Builds the commands the palette offers for one window and checks whether the clipboard holds
 * something to open. paletteCommands appends its groups in a fixed order: window commands, page
 * commands when a tab is current, state-dependent commands, the registered providers' rows, space
 * commands and site commands; tabPaletteCommands returns a separate list. Titles and the choice of
 * rows are settled when a list is built, and the work is left to closures that run later. Those
 * closures hold the window as a raw pointer, so the window must outlive the rows, and they copy
 * the ids, names and target functions they use.
 */
#include "palette/PaletteCommands.h"
#include "palette/PalettePrefill.h"

#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "palette/PaletteTargets.h"
#include "platform/HostNames.h"
#include "sitetools/passwords/StrongPassword.h"
#include "tab/UserAgents.h"
#include "tab/TypedText.h"

#include <glib.h>

#include <memory>

namespace vimek {

namespace {

// A command the program runs by name: offered only where the program has it, so no row
// does nothing.
void addNamed(std::vector<Action>& into, Browser& b, const PaletteTargets& targets, Action action, const std::string& name)
{
    if (!targets.offers(name))
        return;
    Browser* window = &b;
    auto run = targets.runCommand;
    // The name is captured by value because callers pass string literals, which become temporaries
    // that are gone once this function returns. `run` is likewise a copy, so the row does not need
    // `targets` later. Whatever run the given action had is replaced.
    action.run = [window, run, name] { run(*window, name); };
    into.push_back(std::move(action));
}

// A row that shows the settings at one of their sections, offered once that page exists.
void addSettingsRow(std::vector<Action>& into, Browser& b, const PaletteTargets& targets, Action action,
    const std::string& pane)
{
    if (!targets.offersSettings(pane))
        return;
    Browser* window = &b;
    auto show = targets.showSettings;
    action.run = [window, show, pane] { show(*window, pane); };
    into.push_back(std::move(action));
}

// A key that was never stored reads as false, so its first flip stores true. A setting that is on
// by default can't use this: unset ad blocking would read as false and be stored as true, leaving
// it on. That is why its row does its own flip with a default of true.
void flipSetting(Browser& b, const std::string& key) { b.settings().set(key, !b.settings().boolValue(key, false)); }

// Acts on whatever tab is current when the row runs; nothing when there is none then.
std::function<void()> onCurrentTab(Browser& b, std::function<void(Browser&, Tab&)> act)
{
    Browser* window = &b;
    return [window, act = std::move(act)] {
        if (Tab* tab = window->activeTab())
            act(*window, *tab);
    };
}

// A live folder for the current page's site, guessing its feed at "/feed"; without a page
// with a host, one of world news.
void createLiveFolder(Browser& b)
{
    std::string name = "News";
    std::string feed = "https://feeds.bbci.co.uk/news/world/rss.xml";
    if (Tab* tab = b.activeTab()) {
        std::string host = displayHost(tab->record().url);
        // The smart pointer releases the GUri on leaving the block. g_uri_parse gives null for
        // text it can't parse, and the test below then keeps the default name and feed.
        std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(
            g_uri_parse(tab->record().url.c_str(), G_URI_FLAGS_NONE, nullptr), g_uri_unref);
        // The feed keeps the host as the address has it, "www." included.
        if (!host.empty() && uri && g_uri_get_host(uri.get()) && *g_uri_get_host(uri.get())) {
            // Name and feed are replaced together, so a site's name is not paired with the default
            // feed. Only the host is taken from the page: one served over http on port 8080 still
            // gets an https feed without the port.
            name = host;
            feed = std::string("https://") + g_uri_get_host(uri.get()) + "/feed";
        }
    }
    b.createFolder(name, feed);
}

// These rows don't need a tab. Those pushed directly call the window itself or a target already
// tested for; the others go through addNamed or addSettingsRow, which leave out what the program
// does not offer.
void addFixedCommands(std::vector<Action>& into, Browser& b, const PaletteTargets& targets)
{
    Settings& settings = b.settings();
    Browser* window = &b;
    // The braces fill Action by position: id, title, sub, icon, keys, words, run. Six of the seven
    // are strings, so two swapped values still compile and merely show up in the wrong place. Here
    // sub and words are empty, "plus" is the icon and "Ctrl+T" the shown shortcut.
    into.push_back({"new", "New Tab", "", "plus", "Ctrl+T", "", [window] { window->setOverlay(Overlay{PaletteMode::NewTab}); }});
    into.push_back({"reopen", "Reopen Closed Tab", "", "arrow.uturn.backward", "Ctrl+Shift+T", "undo restore",
        [window] { window->reopenLastClosedTab(); }});
    // The empty braces at the end leave run unset for addNamed to fill in. The title describes
    // what choosing the row will do, so it is the opposite of the current state, and it is read
    // once: a list built before the setting changed keeps the old wording.
    addNamed(into, b, targets,
        {"fold", settings.boolValue("folded", false) ? "Unfold the Column" : "Fold the Column to Icons", "", "sidebar.left",
            "Ctrl+Shift+S", "icons compact collapse", {}},
        "fold-column");
    // Only the value "top" offers the side layout; any other value, including one not recognised,
    // offers the top layout.
    addNamed(into, b, targets,
        {"layout", settings.stringValue("layout") == "top" ? "Tabs Down the Side" : "Tabs Across the Top", "",
            "rectangle.topthird.inset.filled", "Ctrl+Alt+S", "layout strip horizontal", {}},
        "toggle-tabs-layout");
    into.push_back({"hidecol", "Hide the Column Until the Edge", "", "rectangle.leadinghalf.inset.filled", "Ctrl+\\",
        "focus zen full page autohide", [window] { flipSetting(*window, "autoHideColumn"); }});
    into.push_back({"space", "New Space", "", "square.stack", "", "workspace", [window] { window->addSpace(); }});
    into.push_back({"editspace", "Edit This Space", "Name, colour, icon", "paintpalette", "",
        "rename colour color icon make it yours", [window] { window->setEditingSpace(true); }});
    into.push_back({"sleep", "Sleep Background Tabs", "", "moon.zzz", "", "suspend memory free",
        [window] { window->sleepBackgroundTabs(); }});
    if (targets.reloadContentBlockers) {
        // The setting first, then one rebuild from all the switches: every window ends with
        // the one current list, or none, never an old list added back.
        auto reload = targets.reloadContentBlockers;
        into.push_back({"adblock", settings.boolValue("adblock", true) ? "Turn Off Ad Blocking" : "Turn On Ad Blocking", "",
            "shield", "", "ads trackers privacy", [window, reload] {
                // Blocking is on unless switched off, as the blocker itself reads it.
                window->settings().set("adblock", !window->settings().boolValue("adblock", true));
                reload();
                // Just the tab current in this window is reloaded, and after the rebuild, so that
                // its page loads under the new list. Other tabs are not reloaded from here.
                if (Tab* tab = window->activeTab())
                    tab->reload();
            }});
    }
    addNamed(into, b, targets, {"arc", "Bring Arc Over", "Spaces, pins and folders", "square.and.arrow.down", "",
        "import migrate", {}}, "bring-arc-over");
    addNamed(into, b, targets, {"private", "New Private Window", "", "eye.slash", "Ctrl+Shift+N", "incognito", {}},
        "new-private-window");
    addNamed(into, b, targets, {"window", "New Window", "", "macwindow", "Ctrl+N", "", {}}, "new-window");
    if (targets.darkScheme) {
        auto dark = targets.darkScheme;
        // The scheme is asked for when the row runs, not when it is built, so choosing the same
        // row again works from the look of that moment. The stored value is an explicit "light" or
        // "dark".
        into.push_back({"theme", "Switch Light / Dark", "", "circle.lefthalf.filled", "", "theme appearance mode",
            [window, dark] { window->settings().set("theme", dark() ? "light" : "dark"); }});
    }
    into.push_back({"letters", settings.boolValue("letters", false) ? "Show Favicons" : "Favicons as Letters", "",
        "textformat", "", "icons monogram", [window] { flipSetting(*window, "letters"); }});
    addSettingsRow(into, b, targets, {"ext", "Extensions", "Chrome Web Store", "puzzlepiece.extension", "",
        "addons plugins", {}}, "extensions");
    addNamed(into, b, targets, {"downloads", "Downloads", "", "arrow.down.circle", "Ctrl+Alt+L", "", {}},
        "open-library-downloads");
    addNamed(into, b, targets, {"library", "Library", "Downloads, Archive, Bookmarks, Reading List, History",
        "books.vertical", "Ctrl+Shift+L", "history bookmarks archive downloads reading list", {}}, "open-library");
    addNamed(into, b, targets, {"readinglist", "Show Reading List", "", "eyeglasses", "",
        "read later saved pages unread", {}}, "show-reading-list");
    addNamed(into, b, targets, {"responsive", "Responsive Design Mode", "Try the page at phone and tablet sizes",
        "iphone.and.ipad", "Ctrl+Alt+R", "device mobile viewport developer", {}}, "responsive-design");
    addNamed(into, b, targets, {"shortcuts", "Keyboard Shortcuts", "", "keyboard", "Ctrl+/", "cheat sheet keys hotkeys help", {}},
        "keyboard-shortcuts");
    addNamed(into, b, targets, {"welcome", "Welcome Tour", "Import, privacy and look, again", "hand.wave", "",
        "onboarding intro setup", {}}, "welcome-tour");
    addNamed(into, b, targets, {"default", "Make Vimek the Default Browser", "", "star", "", "default browser", {}},
        "make-default-browser");
    addSettingsRow(into, b, targets, {"settings", "Settings", "", "gearshape", "Ctrl+,", "preferences options", {}},
        "general");
    into.push_back({"livefolder", "New Live Folder", "Filled from a site's feed", "dot.radiowaves.up.forward", "",
        "rss atom feed news", [window] { createLiveFolder(*window); }});
    // This is the same gate addSettingsRow uses, with the closure written out here.
    if (targets.offersSettings("passwords")) {
        into.push_back({"passwords", "Passwords", "", "key", "", "keychain keyring login sign in credentials",
            [window, show = targets.showSettings] { show(*window, "passwords"); }});
    }
    addSettingsRow(into, b, targets, {"bookmarks", "Manage Bookmarks", "", "book", "Ctrl+Alt+B", "favorites", {}},
        "bookmarks");
    addNamed(into, b, targets,
        {"bar", settings.boolValue("showBookmarksBar", false) ? "Hide the Bookmarks Bar" : "Show the Bookmarks Bar", "",
            "menubar.rectangle", "Ctrl+Shift+B", "", {}},
        "toggle-bookmarks-bar");
    if (targets.copyText) {
        // The password goes to the clipboard only; it is shown nowhere.
        into.push_back({"genpw", "Generate a Strong Password", "Copied", "key.viewfinder", "", "password random",
            [window, copy = targets.copyText] {
                // The password is made when the row is chosen, so none sits in the command list,
                // and the toast does not include it.
                copy(strongPassword());
                window->showToast("Copied a strong password");
            }});
    }
}

// `tab` must be the window's current tab. It is read here for titles and conditions, and no
// closure keeps the reference: they find the current tab again through onCurrentTab, look a tab up
// by id, or leave the choice to the window or the target.
void addPageCommands(std::vector<Action>& into, Browser& b, const PaletteTargets& targets, Tab& tab)
{
    Browser* window = &b;
    // The host is empty for pages that have none. Rows that are about a site are then left out or
    // fall back to neutral wording.
    std::string host = displayHost(tab.record().url);
    addNamed(into, b, targets, {"reader", "Reading Mode", "Just the article", "doc.plaintext", "Ctrl+Shift+R", "reader clean", {}},
        "reading-mode");
    // Both branches use the id "hide", and at most one of them adds a row. A direct target takes
    // precedence over the named command.
    if (targets.hideElement) {
        auto hide = targets.hideElement;
        into.push_back({"hide", "Hide Something on This Page", "For good", "eye.slash", "Ctrl+Shift+H",
            "remove element zap annoyance", [window, hide] { hide(*window); }});
    } else {
        addNamed(into, b, targets, {"hide", "Hide Something on This Page", "For good", "eye.slash", "Ctrl+Shift+H",
            "remove element zap annoyance", {}}, "hide-something");
    }
    addNamed(into, b, targets, {"split", b.isShowingSplit() ? "End Split View" : "Split View", "", "rectangle.split.2x1",
        "Ctrl+Alt+N", "side by side", {}}, "split-view");
    addSettingsRow(into, b, targets,
        {"style", "Your Own Style for " + (host.empty() ? std::string("This Site") : host), "", "paintbrush", "",
            "css custom", {}},
        "sites");
    addNamed(into, b, targets, {"capture", "Capture the Whole Page", "PDF to Downloads", "camera.viewfinder", "",
        "screenshot save picture", {}}, "capture-page-pdf");
    addNamed(into, b, targets, {"find", "Find on Page", "", "magnifyingglass", "Ctrl+F", "", {}}, "find");
    into.push_back({"close", "Close Tab", "", "xmark", "Ctrl+W", "", onCurrentTab(b, [](Browser& w, Tab& t) { w.closeTab(&t); })});
    into.push_back({"pin", tab.record().pinned ? "Unpin Tab" : "Pin Tab", "", "pin", "Ctrl+Alt+P", "favorite",
        onCurrentTab(b, [](Browser& w, Tab& t) { w.togglePin(&t); })});
    addNamed(into, b, targets, {"readlater", "Add to Reading List", "", "eyeglasses", "Ctrl+Shift+D",
        "read later save for later", {}}, "add-to-reading-list");
    // The bookmark store is optional. Without one the lookup is skipped and the row reads
    // "Bookmark This Page".
    bool bookmarked = targets.bookmarks && targets.bookmarks->bookmarkForURL(tab.record().url).has_value();
    addNamed(into, b, targets, {"bookmark", bookmarked ? "Remove Bookmark" : "Bookmark This Page", "", "star", "Ctrl+D",
        "save favorite", {}}, "bookmark-page");
    addNamed(into, b, targets, {"qr", "Share as QR Code", "Open it on your phone", "qrcode", "", "phone share", {}},
        "share-qr-code");
    addNamed(into, b, targets, {"shot", "Copy a Picture of the Page", "", "photo.on.rectangle", "",
        "screenshot clipboard image", {}}, "copy-page-picture");
    into.push_back({"dup", "Duplicate Tab", "", "plus.square.on.square", "", "",
        onCurrentTab(b, [](Browser& w, Tab& t) { w.duplicateTab(&t); })});
    if (!host.empty())
        into.push_back({"siteset", "Settings for " + b.activeHost(), "Ads, identity, JavaScript, data", "slider.horizontal.3",
            "", "site permissions cookies clear allow ads", [window] { window->setSitePanel(true); }});
    // The test is on the site key rather than the display host, since the key is what the identity
    // list is compared with and what the toggle receives.
    if (std::string site = siteKey(tab.record().url); !site.empty()) {
        // The host of build time: the row says which site it changes, and changes that one.
        bool chrome = isChromeIdentitySite(site, stringList(b.settings(), "chromeIdentitySites"));
        // The closure passes the opposite of the state at build time instead of flipping whatever
        // is current. If the site was in the list, `chrome` is true, the title says "Stop" and the
        // call passes false, so the row does what it says even when the list has changed in the
        // meantime.
        into.push_back({"chromeid", (chrome ? "Stop Pretending to Be Chrome on " : "Pretend to Be Chrome on ") + site,
            "For Chrome-only sites", "wand.and.stars", "", "compatibility user agent broken site not supported edge",
            [window, site, chrome] { window->toggleChromeIdentity(!chrome, site); }});
    }
    if (!host.empty()) {
        // The other browser is looked up here for the title and to decide whether the row exists.
        // The closure does not keep it; it just calls the window's openInApp.
        if (auto other = b.otherBrowser()) {
            into.push_back({"otherbrowser", "Open in " + other->name, "For what WebKit can't do", "arrow.up.forward.app", "",
                "chrome edge safari firefox broken another browser bluetooth usb serial", [window] { window->openInApp(); }});
        }
    }
    into.push_back({"mute", tab.muted() ? "Unmute Tab" : "Mute Tab", "", tab.muted() ? "speaker.wave.2" : "speaker.slash",
        "Ctrl+Shift+M", "sound audio silence quiet", onCurrentTab(b, [](Browser& w, Tab& t) { w.toggleMute(&t); })});
    addNamed(into, b, targets, {"translate", "Translate Page", "With your AI provider", "translate", "Ctrl+Alt+T",
        "language english spanish french", {}}, "translate-page");
    // This row is tied to the tab it was built for, unlike the rows made with onCurrentTab: if
    // another tab has become current, the original one still goes into the folder, and if it has
    // closed nothing happens.
    Uuid id = tab.record().id;
    into.push_back({"folder", "Put Tab in a New Folder", "", "folder.badge.plus", "", "group organise", [window, id] {
                        if (Tab* t = window->tab(id))
                            window->newFolderWithTab(*t);
                    }});
    addNamed(into, b, targets, {"md", "Copy Page as Markdown", "For notes and AI", "text.document", "Ctrl+Shift+Alt+C",
        "markdown text llm ai copy", {}}, "copy-page-markdown");
    addNamed(into, b, targets, {"ai", "Ask AI About This Page", "", "sparkles", "Ctrl+J",
        "ai assistant summarize summarise chat agent", {}}, "toggle-ai-panel");
    // An unset modifier counts as "option", and any value other than "shift" gives the Alt
    // wording.
    addSettingsRow(into, b, targets,
        {"glance", "Glance at a Link",
            b.settings().stringValue("glanceModifier", "option") == "shift" ? "Shift-click any link" : "Alt-click any link",
            "eye", "", "peek preview", {}},
        "glance");
    if (targets.copyText) {
        auto copy = targets.copyText;
        // The address is read from the tab when the row runs, so after a navigation the new
        // address is copied, and the toast shows that same one.
        into.push_back({"copy", "Copy Link", "", "link", "Ctrl+Shift+C", "url share", onCurrentTab(b, [copy](Browser& w, Tab& t) {
                            copy(t.record().url);
                            w.showToast("Copied " + t.record().url);
                        })});
    }
    addNamed(into, b, targets, {"source", "View Source", "", "chevron.left.forwardslash.chevron.right", "Ctrl+Alt+U", "html", {}},
        "view-source");
    into.push_back({"hard", "Reload Without Cache", "", "arrow.clockwise", "Ctrl+F5", "hard refresh",
        onCurrentTab(b, [](Browser&, Tab& t) { t.reload(ReloadCache::Bypass); })});
    addNamed(into, b, targets, {"print", "Print", "", "printer", "Ctrl+P", "pdf", {}}, "print-page");
    // The subtitle names the host, so it stays empty on a page without one.
    addNamed(into, b, targets, {"zin", "Zoom In", host.empty() ? "" : "Remembered for " + host, "plus.magnifyingglass",
        "Ctrl++", "", {}}, "zoom-in");
    addNamed(into, b, targets, {"zout", "Zoom Out", "", "minus.magnifyingglass", "Ctrl+−", "", {}}, "zoom-out");
    addNamed(into, b, targets, {"zreset", "Actual Size", "", "1.magnifyingglass", "Ctrl+0", "zoom reset", {}}, "actual-size");
}

// Commands about sites: where their links open, their downloads and their look.
void addSiteCommands(std::vector<Action>& into, Browser& b, const PaletteTargets& targets)
{
    // The first three commands concern the whole program and are offered without a page.
    // Everything after the host test needs a site.
    addNamed(into, b, targets, {"atc", "Air Traffic Control", "Send links from a site to a space", "arrow.triangle.branch",
        "", "routing rules links spaces open in", {}}, "air-traffic-control");
    addNamed(into, b, targets,
        {"privacyreport", "Privacy Report", "Trackers stopped this week", "shield.lefthalf.filled", "",
            "trackers blocked weekly summary", {}},
        "privacy-report");
    addNamed(into, b, targets, {"downloadspanel", "Show Downloads", "Cancel, retry, show in folder", "arrow.down.circle", "",
        "files progress", {}}, "show-downloads");
    Tab* tab = b.activeTab();
    // The site as its rules and stores know it: lower case, without "www.".
    std::string host = tab ? siteKey(tab->record().url) : std::string();
    // Without a current tab the host is an empty string, so this one test covers both a missing
    // tab and a page that has no site.
    if (host.empty())
        return;
    addNamed(into, b, targets, {"boost", "Boost " + host, "Dark, fonts, your own CSS and script", "bolt.fill",
        "Ctrl+Shift+Alt+B", "boost style css javascript dark mode font zap theme", {}}, "boost-site");
    addNamed(into, b, targets, {"regioncap", "Capture an Area", "Drag a box, get a PNG", "viewfinder", "Ctrl+Shift+Alt+4",
        "screenshot region crop select clipboard", {}}, "capture-area");
    addNamed(into, b, targets, {"fullcap", "Capture the Full Page as PNG", "", "rectangle.expand.vertical", "Ctrl+Shift+Alt+3",
        "screenshot scrolling long page image", {}}, "capture-full-page");
    Browser* window = &b;
    if (targets.showSitePermissions) {
        // The host is copied into the closure, so the permissions shown are those of the site in
        // the title even if another tab has become current.
        into.push_back({"perms", "Permissions for " + host, "Camera, microphone, location, pop-ups", "lock.shield", "",
            "site permissions camera mic notifications location autoplay popups",
            [window, host, show = targets.showSitePermissions] { show(*window, host); }});
    }
    if (targets.routeHostToSpace) {
        // The rule names the site and space of build time, as the row's title does.
        const Space& space = b.activeSpace();
        // The space's id is copied rather than the reference `space`, because the window's spaces
        // may change before the row is chosen. The title keeps the name the space had at build
        // time.
        into.push_back({"routehere", "Always Open " + host + " Links in " + space.name, "Air Traffic Control rule",
            "arrow.triangle.branch", "", "route space always open links",
            [window, host, id = space.id, route = targets.routeHostToSpace] {
                // No pattern back from the target means there is nothing to announce, so the row
                // ends without a toast. Otherwise the toast shows the returned pattern, which may
                // differ from the host that was passed in.
                auto pattern = route(host, id);
                if (!pattern)
                    return;
                // The name is looked up again after the rule is made, so a space renamed since the
                // list was built appears under its new name. If the space is gone, the neutral
                // wording stays.
                std::string name = "this space";
                for (const auto& s : window->spaces()) {
                    if (s.id == id)
                        name = s.name;
                }
                window->showToast("Links to " + *pattern + " will open in " + name);
            }});
    }
}

void addWindowStateCommands(std::vector<Action>& into, Browser& b, const PaletteTargets& targets)
{
    Browser* window = &b;
    if (targets.tidyTabs) {
        // The AI wording needs both a usable AI and a window that is not private; in a private
        // window the row describes grouping by site. The flag changes the subtitle alone, and the
        // closure calls the same target in both cases.
        bool ai = targets.aiUsable() && !b.isPrivate();
        into.push_back({"tidy", "Tidy Tabs", ai ? "AI groups loose tabs into folders" : "Groups loose tabs into folders by site",
            "rectangle.3.group", "", "organise organize group folders clean sort",
            [window, tidy = targets.tidyTabs] { tidy(*window); }});
    }
    if (targets.renameTabs) {
        // This is the same choice of wording as for tidying: in a private window the row describes
        // shortening titles, whether or not an AI is usable.
        bool ai = targets.aiUsable() && !b.isPrivate();
        into.push_back({"renametabs", "Rename Tabs",
            ai ? "AI gives every tab a short name" : "Drops site names like \u201C - YouTube\u201D from titles", "textformat.abc",
            "", "clean names titles shorten label", [window, rename = targets.renameTabs] { rename(*window); }});
    }
    // The two functions are tested before canUndoTidy is called, and its answer is taken at build
    // time, so the row appears just when there was something to undo at that moment.
    if (targets.undoTidy && targets.canUndoTidy && targets.canUndoTidy())
        into.push_back({"undotidy", "Undo Tidy Tabs", "", "arrow.uturn.backward", "", "put back", [undo = targets.undoTidy] { undo(); }});
    if (targets.aiUsable() && !b.isPrivate()) {
        into.push_back({"askpage", "Ask This Page", "Type ? then your question", "sparkle", "", "ai question",
            [window] { openPalettePrefilled(*window, "? "); }});
        // Being nested here, the row needs a usable AI and an ordinary window as well as its own
        // target.
        if (targets.browseForMe)
            into.push_back({"browseforme", "Browse for Me", "Reads the top results, writes a cited answer",
                "globe.badge.chevron.backward", "", "research search agent answer ?? web",
                [window] { openPalettePrefilled(*window, "?? "); }});
    }
    // The clipboard is read while the list is built. The closure keeps a copy of that text, so
    // what opens matches the host shown in the row even if something else is copied before it is
    // chosen. It opens in a new tab whatever the palette's own choice for the row.
    if (auto c = clipboardURLCandidate(targets)) {
        into.push_back({"pastego", "Paste and Go", displayHost(*c), "doc.on.clipboard", "", "clipboard open url",
            [window, url = *c] { window->openURL(url, NewTab::Yes); }});
    }
}

void addSpaceCommands(std::vector<Action>& into, Browser& b, Tab* current)
{
    Browser* window = &b;
    for (const auto& space : b.spaces()) {
        // The active space is skipped, since going there or moving the current tab there would
        // change nothing. With three spaces and a current tab this makes four rows, two to go and
        // two to move; without a tab it makes two.
        if (space.id == b.activeSpaceID())
            continue;
        Uuid id = space.id;
        into.push_back({"go" + id.string(), "Go to " + space.name, "", space.icon, "", "space switch",
            [window, id] { window->selectSpace(id); }});
        if (current) {
            // The tab is fixed at build time by its id, so the row moves the tab that was current
            // when the palette listed it. If that tab has closed, the lookup gives null and
            // nothing moves.
            Uuid tabID = current->record().id;
            // The prefixes "go" and "mv" keep the two rows of one space apart, as both ids end in
            // the same space id.
            into.push_back({"mv" + id.string(), "Move Tab to " + space.name, "", "arrow.right.square", "", "space send",
                [window, id, tabID] {
                    if (Tab* t = window->tab(tabID))
                        window->moveTabToSpace(*t, id);
                }});
        }
    }
}

} // namespace

std::vector<Action> tabPaletteCommands(Browser& b)
{
    std::vector<Action> actions;
    Browser* window = &b;
    actions.push_back({"cleartoday", "Clear Today's Tabs", "Into the Archive, Undo brings them back", "arrow.down.to.line",
        "Ctrl+Shift+K", "archive tidy close all unpinned", [window] { window->archiveTabs(); }});
    // The count is taken at build time: three archived tabs give "3 set aside", and an empty
    // archive leaves the subtitle blank.
    actions.push_back({"archive", "Archived Tabs",
        b.archive().empty() ? "" : std::to_string(b.archive().size()) + " set aside", "archivebox", "Ctrl+Shift+A",
        "archive restore history old closed", [window] { window->setArchiveOpen(true); }});
    Tab* tab = b.activeTab();
    if (tab) {
        Uuid id = tab->record().id;
        // Rows made with `held` act on the tab they were built for, even if another is current by
        // then, so a title such as "Remove from Favorites" and its effect concern the same tab.
        // The action is a plain function pointer, so the lambdas passed in can't capture anything
        // and work from their two arguments.
        auto held = [window, id](void (*act)(Browser&, Tab&)) {
            return [window, id, act] {
                if (Tab* t = window->tab(id))
                    act(*window, *t);
            };
        };
        actions.push_back({"favorite", tab->record().isFavorite() ? "Remove from Favorites" : "Add to Favorites",
            "At the top of the column in every space", "star.square", "", "favourite pin grid every space",
            held([](Browser& w, Tab& t) { w.toggleFavorite(&t); })});
        actions.push_back({"renametab", "Rename Tab", "Double-click a tab works too", "pencil", "", "title name label",
            held([](Browser& w, Tab& t) { w.startRename(t); })});
        actions.push_back({"closeothers", "Close Other Tabs", "", "xmark.square", "Ctrl+Alt+W", "close all bulk",
            held([](Browser& w, Tab& t) { w.closeOtherTabs(t); })});
        actions.push_back({"closebelow", "Close Tabs Below", "", "arrow.down.square", "", "close bulk under",
            held([](Browser& w, Tab& t) { w.closeTabsBelow(t); })});
        if (tab->isAwayFromPinnedHome()) {
            actions.push_back({"pinreset", "Back to Pinned Page", displayHost(tab->record().homeURL.value_or("")),
                "arrow.uturn.backward", "", "reset pin home", held([](Browser& w, Tab& t) { w.backToPinnedPage(t); })});
            // Going back needs only a tab that is away from its home page, while replacing the
            // home also needs the tab to be pinned now, so the first row can appear without the
            // second.
            if (tab->record().pinned)
                actions.push_back({"pinhome", "Pin This Page Instead", "The pin comes back here from now on", "pin", "",
                    "set pin home", held([](Browser& w, Tab& t) { w.setPinHome(t); })});
        }
    }
    if (b.isShowingSplit()) {
        // The tab current at build time is the one passed on to be kept when the split ends. With
        // no current tab an empty value goes to endSplit.
        std::optional<Uuid> keep = tab ? std::optional<Uuid>(tab->record().id) : std::nullopt;
        actions.push_back({"endsplit", "End Split View", "", "rectangle", "Ctrl+Alt+N", "split close pane",
            [window, keep] { window->endSplit(keep); }});
    }
    return actions;
}

std::vector<Action> paletteCommands(Browser& window, const PaletteTargets& targets)
{
    std::vector<Action> actions;
    Tab* current = window.activeTab();
    addFixedCommands(actions, window, targets);
    // The same `current` pointer also goes to addSpaceCommands below, where null means that the
    // move rows are left out.
    if (current)
        addPageCommands(actions, window, targets, *current);
    addWindowStateCommands(actions, window, targets);
    // The provider list is walked in place, so a provider must not append to it while it runs:
    // growing the vector would invalidate this loop's iterators.
    for (const auto& provider : paletteCommandProviders()) {
        auto rows = provider(window);
        // `rows` is a local that is not used again, so its strings and closures are moved out
        // instead of copied.
        actions.insert(actions.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    addSpaceCommands(actions, window, current);
    addSiteCommands(actions, window, targets);
    return actions;
}

std::optional<std::string> clipboardURLCandidate(const PaletteTargets& targets)
{
    if (!targets.clipboardText)
        return std::nullopt;
    auto text = targets.clipboardText();
    if (!text)
        return std::nullopt;
    // The view points into `text`, which lives until the function returns; the accepted part is
    // copied into a new string on the way out.
    std::string_view t = *text;
    constexpr std::string_view blank = " \t\r\n\v\f";
    size_t start = t.find_first_not_of(blank);
    if (start == std::string_view::npos)
        return std::nullopt;
    // The second search can't fail, because a non-blank character was found above. For two spaces,
    // four letters and a newline, start is 2 and the last non-blank position is 5, so the length
    // is 5 - 2 + 1 = 4.
    t = t.substr(start, t.find_last_not_of(blank) - start + 1);
    // The limit counts characters, not bytes, so text outside ASCII may take more bytes. The
    // longest text accepted has 2047 characters.
    if (g_utf8_strlen(t.data(), static_cast<gssize>(t.size())) >= 2048)
        return std::nullopt;
    // After trimming, a space or newline left inside means prose or several lines rather than one
    // address. This is tested before the text is turned into a URL.
    if (t.find_first_of(" \n") != std::string_view::npos || !looksLikeURL(t))
        return std::nullopt;
    auto url = urlForInput(t, TypedTextOptions{});
    if (!url)
        return std::nullopt;
    // The resolved URL serves just to check the scheme; one with a scheme not listed here is
    // refused. What is returned is the trimmed clipboard text, not the resolved form, so openURL
    // receives it as the user copied it.
    for (std::string_view scheme : {"http://", "https://", "file://", "about:"}) {
        if (url->starts_with(scheme))
            return std::string(t);
    }
    return std::nullopt;
}

} // namespace vimek
