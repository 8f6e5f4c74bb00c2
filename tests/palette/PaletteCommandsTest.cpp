/*
 * Builds command rows from a window and a PaletteTargets full of recording fakes, then checks
 * which rows appear, what their titles say and what running them does. paletteCommands reads the
 * settings, the current tab and the targets at the time of the call, so a test changes that state
 * first and builds again to see the effect. Calls to the program's own commands leave their names
 * in ran, while AI and settings calls go to asked in the base fixture. Some rows keep the tab or
 * site they were built for, even when another tab comes to the front.
 */
#include "PaletteFixture.h"

#include "palette/PaletteCommands.h"
#include "palette/PalettePrefill.h"
#include "sitetools/passwords/StrongPassword.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// Every target set, so that every command the program has shows.
class PaletteCommands : public PaletteFixture {
protected:
    // The base constructor has opened the window by now, and the targets are read when rows are
    // built, so they can still be filled in here. A test that needs a command missing replaces its
    // target and builds again.
    PaletteCommands()
    {
        turnOnAI();
        targets.runCommand = [this](Browser&, const std::string& name) { ran.push_back(name); };
        targets.offersCommand = [](const std::string&) { return true; };
        targets.darkScheme = [this] { return dark; };
        targets.hideElement = [this](Browser&) { ran.push_back("hide"); };
        targets.hasSettingsPane = [](const std::string&) { return true; };
        // Writes down the ad blocking setting as it is during the call, so the log shows whether
        // the setting was stored before the rebuild was asked for.
        targets.reloadContentBlockers = [this] { ran.push_back("reload blockers:" + std::string(settings.boolValue("adblock") ? "on" : "off")); };
        targets.showSitePermissions = [this](Browser&, const std::string& host) { ran.push_back("permissions:" + host); };
        // Returning a host reports that a rule was made, which lets the row show its toast; an
        // empty optional means no rule, and then the row says nothing.
        targets.routeHostToSpace = [this](const std::string& host, const Uuid& space) -> std::optional<std::string> {
            ran.push_back("route:" + host + ">" + space.string());
            return host;
        };
    }

    std::vector<std::string> commandIDs()
    {
        std::vector<std::string> out;
        for (const auto& a : paletteCommands(*b, targets))
            out.push_back(a.id);
        return out;
    }
    // The pointer leads into the vector passed in, and is null when no row has the id. With a
    // temporary vector it is good only until the end of the full expression, so a caller that
    // keeps the row must keep the vector in a variable too.
    const Action* command(const std::vector<Action>& actions, const std::string& id)
    {
        for (const auto& a : actions) {
            if (a.id == id)
                return &a;
        }
        return nullptr;
    }

    std::vector<std::string> ran;
    bool dark = false;
};

// The rows the program has, in the order people learn them: the fixed rows, then the page's.
const std::vector<std::string> fixed = {"new", "reopen", "fold", "layout", "hidecol", "space", "editspace", "sleep",
    "adblock", "arc", "private", "window", "theme", "letters", "ext", "downloads", "library", "readinglist", "responsive",
    "shortcuts", "welcome", "default", "settings", "livefolder", "passwords", "bookmarks", "bar", "genpw"};
// These rows need a current tab. Their order matters, since the catalogue test compares the whole
// list and not just its members.
const std::vector<std::string> page = {"reader", "hide", "split", "style", "capture", "find", "close", "pin", "readlater",
    "bookmark", "qr", "shot", "dup", "siteset", "chromeid", "mute", "translate", "folder", "md", "ai", "glance", "copy", "source",
    "hard", "print", "zin", "zout", "zreset"};

} // namespace

TEST_F(PaletteCommands, the_catalogue_lists_fixed_page_clipboard_provider_and_space_commands_in_order)
{
    std::vector<std::string> withoutTab = fixed;
    // The ask and browse rows don't depend on a tab, whereas boost, regioncap, fullcap, perms and
    // routehere are missing until one is selected.
    withoutTab.insert(withoutTab.end(), {"askpage", "browseforme", "atc", "privacyreport", "downloadspanel"});
    EXPECT_EQ(commandIDs(), withoutTab) << "no current tab: no page commands, and no site's own";

    b->addSpace("Work");
    b->addSpace("Play");
    Uuid first = b->spaces()[0].id, third = b->spaces()[2].id;
    // The middle one of three spaces is made current: go and mv rows are expected for the first
    // and third, not for the space already in front.
    b->selectSpace(b->spaces()[1].id);
    b->selectTab(add("https://www.site.test/page", "Page"));
    clipboard = "https://paste.test/";
    paletteCommandProviders().push_back([](Browser&) { return std::vector<Action>{{"provided", "Provided", "", "", "", "", {}}}; });
    auto ids = commandIDs();
    // The provider list is shared beyond this window, so the test's provider comes off as soon as
    // the ids are read; left in, it would add its row to later builds.
    paletteCommandProviders().pop_back();

    std::vector<std::string> expected = fixed;
    expected.insert(expected.end(), page.begin(), page.end());
    expected.insert(expected.end(), {"askpage", "browseforme", "pastego"});
    expected.push_back("provided");
    for (const Uuid& space : {first, third}) {
        expected.push_back("go" + space.string());
        expected.push_back("mv" + space.string());
    }
    expected.insert(expected.end(), {"atc", "privacyreport", "downloadspanel", "boost", "regioncap", "fullcap", "perms", "routehere"});
    EXPECT_EQ(ids, expected);
}

TEST_F(PaletteCommands, settings_rows_show_their_section_once_its_page_exists)
{
    b->selectTab(add("https://www.site.test/page", "Page"));
    settings.set("glanceModifier", "shift");
    auto actions = paletteCommands(*b, targets);
    struct Case {
        const char* id;
        const char* title;
        const char* pane;
    } cases[] = {{"ext", "Extensions", "extensions"}, {"settings", "Settings", "general"},
        {"bookmarks", "Manage Bookmarks", "bookmarks"}, {"style", "Your Own Style for site.test", "sites"},
        {"glance", "Glance at a Link", "glance"}};
    for (const auto& c : cases) {
        const Action* row = command(actions, c.id);
        ASSERT_TRUE(row) << c.id;
        EXPECT_EQ(row->title, c.title);
        row->run();
        EXPECT_EQ(asked.back(), std::string("settings:") + c.pane);
    }
    EXPECT_EQ(command(actions, "glance")->sub, "Shift-click any link");

    // With just the general pane there, rows whose section is absent drop out. The list is built
    // again because the earlier rows were made under the old answer.
    targets.hasSettingsPane = [](const std::string& pane) { return pane == "general"; };
    actions = paletteCommands(*b, targets);
    EXPECT_TRUE(command(actions, "settings"));
    EXPECT_FALSE(command(actions, "ext"));
    EXPECT_FALSE(command(actions, "bookmarks"));
    EXPECT_FALSE(command(actions, "style"));
    EXPECT_FALSE(command(actions, "glance"));
}

TEST_F(PaletteCommands, titles_follow_the_settings_and_the_tab)
{
    // Builds the catalogue anew for each question, because a title is fixed when its row is made.
    // The title is returned as a copy, since actions ends with the lambda.
    auto titleOf = [&](const std::string& id) {
        auto actions = paletteCommands(*b, targets);
        const Action* a = command(actions, id);
        return a ? a->title : std::string("(none)");
    };
    EXPECT_EQ(titleOf("layout"), "Tabs Across the Top");
    // The title names what the command would do next, so after the switch to "top" the row offers
    // the way back to the side.
    settings.set("layout", "top");
    EXPECT_EQ(titleOf("layout"), "Tabs Down the Side");
    settings.set("folded", true);
    EXPECT_EQ(titleOf("fold"), "Unfold the Column");
    EXPECT_EQ(titleOf("letters"), "Favicons as Letters");
    settings.set("letters", true);
    EXPECT_EQ(titleOf("letters"), "Show Favicons");
    EXPECT_EQ(titleOf("bar"), "Show the Bookmarks Bar");
    settings.set("showBookmarksBar", true);
    EXPECT_EQ(titleOf("bar"), "Hide the Bookmarks Bar");

    Tab& tab = add("https://site.test/");
    b->selectTab(tab);
    EXPECT_EQ(titleOf("pin"), "Pin Tab");
    b->togglePin(&tab);
    EXPECT_EQ(titleOf("pin"), "Unpin Tab");
}

TEST_F(PaletteCommands, commands_act_on_the_window_when_they_run)
{
    auto run = [&](const std::string& id) {
        auto actions = paletteCommands(*b, targets);
        const Action* a = command(actions, id);
        // ASSERT_TRUE leaves the lambda, not the test, so a missing row is reported and the lines
        // after the call still run.
        ASSERT_TRUE(a) << id;
        a->run();
    };
    run("letters");
    EXPECT_TRUE(settings.boolValue("letters"));
    run("theme");
    EXPECT_EQ(settings.stringValue("theme"), "dark");
    // The fake scheme doesn't follow the setting the row has just written, so dark is flipped by
    // hand before the second run, which then gives "light".
    dark = true;
    run("theme");
    EXPECT_EQ(settings.stringValue("theme"), "light");
    run("window");
    run("fold");
    // The letters and theme rows changed settings and left no trace in ran; window and fold went
    // through runCommand, under names that differ from their row ids.
    EXPECT_EQ(ran, (std::vector<std::string>{"new-window", "fold-column"}));
    run("new");
    EXPECT_EQ(b->overlay(), (std::optional<Overlay>{Overlay{PaletteMode::NewTab}}));

    Tab& tab = add("https://copy.test/a");
    b->selectTab(tab);
    run("copy");
    EXPECT_EQ(clipboard, std::optional<std::string>("https://copy.test/a"));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Copied https://copy.test/a"));
    run("mute");
    EXPECT_TRUE(tab.muted());
    auto actions = paletteCommands(*b, targets);
    ASSERT_TRUE(command(actions, "siteset"));
    EXPECT_EQ(command(actions, "siteset")->title, "Settings for copy.test");
    run("siteset");
    EXPECT_TRUE(b->sitePanel());
}

TEST_F(PaletteCommands, ask_and_browse_rows_open_the_palette_with_their_marks)
{
    std::vector<std::string> prefilled;
    // Notes "closed" if the mark arrives while no palette is up, so the comparison below also
    // proves that the overlay was open first.
    auto seen = palettePrefillRequested().connect(
        [&](Browser& window, const std::string& text) { prefilled.push_back(window.overlay() ? text : "closed"); });
    for (auto [id, text] : {std::pair{"askpage", "? "}, std::pair{"browseforme", "?? "}}) {
        auto actions = paletteCommands(*b, targets);
        ASSERT_TRUE(command(actions, id));
        command(actions, id)->run();
        EXPECT_EQ(b->overlay(), (std::optional<Overlay>{Overlay{PaletteMode::Search}}));
        // The text must not be sent with the opening itself: after 0.11 s nothing has come, and at
        // 0.13 s it has, which puts the delay between the two.
        time.advance(0.11);
        EXPECT_TRUE(prefilled.empty());
        time.advance(0.02);
        EXPECT_EQ(prefilled, std::vector<std::string>{text});
        prefilled.clear();
    }
    // The handler refers to the local prefilled, so the connection is cut before that goes out of
    // scope.
    seen.disconnect();

    targets.browseForMe = nullptr;
    EXPECT_TRUE(command(paletteCommands(*b, targets), "askpage"));
    EXPECT_FALSE(command(paletteCommands(*b, targets), "browseforme")) << "nothing to run it";
    auto privateWindow = open(Privacy::Private);
    EXPECT_FALSE(command(paletteCommands(*privateWindow, targets), "askpage"));
    targets.aiAvailable = [] { return false; };
    EXPECT_FALSE(command(paletteCommands(*b, targets), "askpage"));
}

TEST_F(PaletteCommands, ad_blocking_writes_the_setting_then_rebuilds_the_list_and_reloads_the_page)
{
    settings.set("adblock", true);
    Tab& tab = add("https://ads.test/");
    b->selectTab(tab);
    auto* page = static_cast<FakePage*>(tab.page());
    ASSERT_TRUE(page);
    page->currentURL = "https://ads.test/";
    // Only the difference from this number counts, whatever opening and selecting the tab did
    // before.
    int reloads = page->reloads;
    auto actions = paletteCommands(*b, targets);
    const Action* adblock = command(actions, "adblock");
    ASSERT_TRUE(adblock);
    EXPECT_EQ(adblock->title, "Turn Off Ad Blocking");
    adblock->run();
    EXPECT_FALSE(settings.boolValue("adblock"));
    EXPECT_EQ(ran, (std::vector<std::string>{"reload blockers:off"})) << "one rebuild, after the setting";
    EXPECT_EQ(page->reloads, reloads + 1);
    EXPECT_EQ(command(paletteCommands(*b, targets), "adblock")->title, "Turn On Ad Blocking");
}

TEST_F(PaletteCommands, a_command_the_program_does_not_have_is_left_out)
{
    targets.offersCommand = [](const std::string& name) { return name != "new-window"; };
    // An empty function counts as a target that isn't there, and without it the theme row is left
    // out.
    targets.darkScheme = {};
    auto ids = commandIDs();
    EXPECT_EQ(std::ranges::count(ids, "window"), 0);
    EXPECT_EQ(std::ranges::count(ids, "theme"), 0);
    EXPECT_EQ(std::ranges::count(ids, "private"), 1);
}

TEST_F(PaletteCommands, tab_commands_hold_their_tab_and_follow_the_split)
{
    EXPECT_EQ(tabPaletteCommands(*b).size(), 2u) << "without a tab: clear and archive only";
    Tab& one = add("https://one.test/");
    Tab& two = add("https://two.test/");
    b->selectTab(one);
    auto actions = tabPaletteCommands(*b);
    std::vector<std::string> ids;
    for (const auto& a : actions)
        ids.push_back(a.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"cleartoday", "archive", "favorite", "renametab", "closeothers", "closebelow"}));
    b->selectTab(two);
    // The row was built with one in front. Were it to look up the current tab on running, it would
    // keep two and close one, and the URL below would be two.test.
    command(actions, "closeothers")->run();
    ASSERT_EQ(b->tabs().size(), 1u);
    EXPECT_EQ(b->tabs()[0]->record().url, "https://one.test/") << "the tab of build time is kept";
}

TEST_F(PaletteCommands, a_live_folder_follows_the_sites_feed_or_the_news)
{
    auto runLiveFolder = [&] {
        auto actions = paletteCommands(*b, targets);
        const Action* a = command(actions, "livefolder");
        ASSERT_TRUE(a);
        a->run();
    };
    runLiveFolder();
    b->selectTab(add("https://www.Site.test/page", "Page"));
    runLiveFolder();
    auto folders = b->activeFolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].name, "News");
    EXPECT_TRUE(folders[0].feed && folders[0].feed->starts_with("https://"));
    EXPECT_EQ(folders[1].name, "Site.test");
    EXPECT_EQ(folders[1].feed, std::optional<std::string>("https://www.Site.test/feed"));
    EXPECT_FALSE(folders[1].collapsed);
}

TEST_F(PaletteCommands, password_chrome_translate_and_other_browser_rows)
{
    auto run = [&](Browser& window, const std::string& id) {
        auto actions = paletteCommands(window, targets);
        const Action* a = command(actions, id);
        ASSERT_TRUE(a) << id;
        a->run();
    };
    run(*b, "genpw");
    ASSERT_TRUE(clipboard);
    EXPECT_GE(clipboard->size(), 15u);
    // No character may lie outside the alphabet and the hyphen; the length of at least 15 counts
    // the hyphens too.
    EXPECT_EQ(clipboard->find_first_not_of(strongPasswordAlphabet + std::string("-")), std::string::npos) << *clipboard;
    EXPECT_EQ(b->toast(), std::optional<std::string>("Copied a strong password")) << "the password itself is shown nowhere";
    run(*b, "passwords");
    EXPECT_EQ(asked, (std::vector<std::string>{"settings:passwords"}));

    Tab& tab = add("https://WWW.Shop.test/cart");
    b->selectTab(tab);
    auto titleOf = [&](const std::string& id) {
        auto actions = paletteCommands(*b, targets);
        const Action* a = command(actions, id);
        return a ? a->title : std::string("(none)");
    };
    EXPECT_EQ(titleOf("chromeid"), "Pretend to Be Chrome on shop.test");
    run(*b, "chromeid");
    // The quotes make this a match for a whole entry and not for part of a longer host. If the
    // setting is absent, value_or puts a JSON null in its place, whose text can't contain the
    // site.
    EXPECT_NE(settings.value("chromeIdentitySites").value_or(nullptr).dump().find("\"shop.test\""), std::string::npos);
    EXPECT_EQ(titleOf("chromeid"), "Stop Pretending to Be Chrome on shop.test");
    run(*b, "chromeid");
    EXPECT_EQ(settings.value("chromeIdentitySites").value_or(nullptr).dump().find("shop.test"), std::string::npos);
    run(*b, "translate");
    EXPECT_EQ(ran.back(), "translate-page");
    EXPECT_EQ(titleOf("otherbrowser"), "(none)") << "no other browser on this desktop";

    Tab& file = add("file:///home/me/notes.html");
    b->selectTab(file);
    EXPECT_EQ(titleOf("chromeid"), "(none)") << "a page without a host has no site to pretend for";

    targets.hasSettingsPane = [](const std::string& pane) { return pane == "ai"; };
    EXPECT_EQ(titleOf("passwords"), "(none)") << "no passwords pane to open";

    services.otherBrowser = [] { return std::optional<OtherBrowser>(OtherBrowser{"firefox.desktop", "Firefox"}); };
    std::vector<std::string> opened;
    services.openInOtherBrowser = [&](const OtherBrowser& other, const std::string& url) { opened.push_back(other.id + " " + url); };
    auto second = open();
    // add() makes its tab in b, so the tab for this window is made by hand, in the window's own
    // active space.
    second->selectTab(second->openTab(second->makeTab(record(second->activeSpaceID(), "https://site.test/a"))));
    auto actions = paletteCommands(*second, targets);
    const Action* other = command(actions, "otherbrowser");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->title, "Open in Firefox");
    other->run();
    EXPECT_EQ(opened, (std::vector<std::string>{"firefox.desktop https://site.test/a"}));
}

TEST_F(PaletteCommands, site_rows_name_the_site_without_www_and_act_on_the_site_of_build_time)
{
    b->addSpace("Work");
    b->selectSpace(b->spaces()[1].id);
    Uuid work = b->activeSpaceID();
    b->selectTab(add("https://WWW.Shop.test/cart", "Cart"));
    auto actions = paletteCommands(*b, targets);
    struct Case {
        const char* id;
        const char* title;
    } cases[] = {{"boost", "Boost shop.test"}, {"perms", "Permissions for shop.test"},
        {"routehere", "Always Open shop.test Links in Work"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(command(actions, c.id)) << c.id;
        EXPECT_EQ(command(actions, c.id)->title, c.title);
    }

    // Another page comes to the front before the rows run: they still change the site
    // they name.
    b->selectTab(add("https://other.test/"));
    command(actions, "perms")->run();
    command(actions, "routehere")->run();
    EXPECT_EQ(ran, (std::vector<std::string>{"permissions:shop.test", "route:shop.test>" + work.string()}));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Links to shop.test will open in Work"));

    // No rule comes back this time. The toast put up beforehand must survive, which shows that the
    // row neither announced a success nor cleared anything.
    targets.routeHostToSpace = [](const std::string&, const Uuid&) { return std::optional<std::string>(); };
    b->showToast("before");
    command(paletteCommands(*b, targets), "routehere")->run();
    EXPECT_EQ(b->toast(), std::optional<std::string>("before")) << "no rule made, nothing said";

    b->selectTab(add("file:///home/me/notes.html"));
    EXPECT_FALSE(command(paletteCommands(*b, targets), "perms")) << "a page without a host has no site";
    EXPECT_FALSE(command(paletteCommands(*b, targets), "routehere"));
}
