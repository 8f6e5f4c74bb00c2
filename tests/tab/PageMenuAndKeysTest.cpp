/*
 * Covers what a page's context menu contains, which shortcuts the page may keep, and which
 * addresses count as upgraded to https. The menu tests fill a PageMenuFacts with the engine's
 * items, the enabled features and an optional link, build the menu, and compare it as one line of
 * text made by outline. The key tests route single key presses and look up sites in real Settings
 * kept in a temporary directory. The last test calls a static function of TabNavigation, so it
 * needs no tab.
 */
#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "tab/NavigationRequest.h"
#include "tab/PageContextMenu.h"
#include "tab/PageKeys.h"
#include "tab/TabNavigation.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

// The menu as a line of titles: engine items as "#index" (with their new title), "-" for
// a separator, submenus with their children in brackets.
std::string outline(const std::vector<PageMenuEntry>& menu)
{
    std::string out;
    for (const auto& e : menu) {
        if (!out.empty())
            out += " | ";
        switch (e.kind) {
        case PageMenuEntry::Kind::Separator: out += "-"; break;
        case PageMenuEntry::Kind::Engine:
            // The number is the item's place in the engine's own list, not in the finished menu.
            // It stays the same when items before it are removed.
            out += "#" + std::to_string(e.engineIndex);
            if (!e.title.empty())
                out += " " + e.title;
            break;
        case PageMenuEntry::Kind::Action: out += e.title; break;
        // Children are written by the same function, so a submenu shows its own separators and
        // nesting inside the brackets.
        case PageMenuEntry::Kind::Submenu: out += e.title + " [" + outline(e.children) + "]"; break;
        }
    }
    return out;
}

} // namespace

TEST(PageContextMenu, the_browser_items_are_placed_around_the_engine_items)
{
    using E = EngineMenuItem;
    const PageMenuFeatures all {.openInNewTab = true, .peek = true, .split = true, .hideElements = true};
    struct Case {
        const char* name;
        std::vector<EngineMenuItem> engine;
        bool link;
        bool assistant;
        const char* expected;
    } cases[] = {
        {"plain text, no assistant", {E::Other}, false, false, "#0 | - | Hide Something on This Page"},
        {"a link, no assistant", {E::OpenLinkInNewWindow, E::Other}, true, false,
            "Peek at Link | Open Link in Split View | - | Open Link in New Tab | #1 | - | Hide Something on This Page"},
        {"a link with the assistant", {E::OpenLinkInNewWindow, E::Separator, E::OpenImageInNewWindow}, true, true,
            "Ask Vimek About This Page | - | Peek at Link | Open Link in Split View | - | Open Link in New Tab | - | "
            "#2 Open Image in New Tab | - | Hide Something on This Page"},
        {"selected text with the assistant", {E::Copy}, false, true,
            "Ask Vimek [Ask About This… | - | Explain | Summarise | Translate | Fact-Check] | - | #0 | - | "
            "Hide Something on This Page"},
    };
    for (const auto& c : cases) {
        PageMenuFacts facts;
        facts.features = all;
        facts.engineItems = c.engine;
        // The link stays unset otherwise, which is how the builder learns that the click was not
        // on one.
        if (c.link)
            facts.link = "https://link.example/";
        facts.assistant = c.assistant;
        EXPECT_EQ(outline(buildPageContextMenu(facts)), c.expected) << c.name;
    }
}

TEST(PageContextMenu, an_item_whose_feature_is_missing_is_left_out_with_its_separators)
{
    using E = EngineMenuItem;
    struct Case {
        const char* name;
        PageMenuFeatures features;
        std::vector<EngineMenuItem> engine;
        bool link;
        const char* expected;
    } cases[] = {
        {"nothing built: only the engine's own items", {}, {E::OpenLinkInNewWindow, E::Separator, E::Other}, true, "#2"},
        {"a frame, a video or a sound in a new window needs new tabs too", {},
            {E::Other, E::Separator, E::OpenOtherInNewWindow, E::Separator, E::Other}, false, "#0 | - | #4"},
        {"new tabs only", {.openInNewTab = true}, {E::OpenLinkInNewWindow, E::OpenOtherInNewWindow}, true,
            "Open Link in New Tab | #1"},
        {"an image without its address keeps the engine's item", {.openInNewTab = true}, {E::OpenImageInNewWindow}, false,
            "#0 Open Image in New Tab"},
        {"peek without split", {.peek = true}, {E::Other}, true, "Peek at Link | - | #0"},
        {"split without peek", {.split = true}, {E::Other}, true, "Open Link in Split View | - | #0"},
        {"the link items need a link", {.peek = true, .split = true}, {E::Other}, false, "#0"},
        {"hiding elements on an otherwise empty menu", {.hideElements = true}, {E::OpenImageInNewWindow}, false,
            "Hide Something on This Page"},
        {"the engine's separators never lead, trail or double", {},
            {E::Separator, E::OpenImageInNewWindow, E::Separator, E::Separator, E::Other, E::Separator}, false, "#4"},
    };
    for (const auto& c : cases) {
        PageMenuFacts facts;
        facts.features = c.features;
        facts.engineItems = c.engine;
        if (c.link)
            facts.link = "https://link.example/";
        EXPECT_EQ(outline(buildPageContextMenu(facts)), c.expected) << c.name;
    }
}

TEST(PageContextMenu, the_link_items_carry_the_link_and_the_presets_their_questions)
{
    PageMenuFacts facts;
    facts.features = {.peek = true, .split = true};
    // Copy is what brings up the submenu with the presets, so the test needs it although it never
    // looks at the item.
    facts.engineItems = {EngineMenuItem::Copy};
    facts.link = "https://link.example/";
    facts.assistant = true;
    facts.languageName = "Deutsch";
    auto menu = buildPageContextMenu(facts);
    ASSERT_EQ(menu[0].kind, PageMenuEntry::Kind::Submenu);
    EXPECT_EQ(menu[0].icon, "sparkle");
    const auto& presets = menu[0].children;
    // The six children are the free question, a separator and four presets. The size is asserted
    // first because the lines below index into the list.
    ASSERT_EQ(presets.size(), 6u);
    // The free question carries no prompt, since there is no ready text to send. The presets begin
    // at 2, after the separator at 1.
    EXPECT_EQ(presets[0].prompt, std::nullopt);
    EXPECT_EQ(presets[2].prompt, std::optional<std::string>("Explain this simply."));
    EXPECT_EQ(presets[4].prompt, std::optional<std::string>("Translate this into Deutsch."));
    EXPECT_EQ(presets[5].prompt, std::optional<std::string>("Is this accurate? Say what's right, what's doubtful, and what to check."));
    // Entry 1 is the separator after the submenu, so the link items start at 2. Each has to carry
    // the address itself, as the action alone does not say which link was meant.
    EXPECT_EQ(menu[2].action, PageMenuAction::PeekLink);
    EXPECT_EQ(menu[2].link, std::optional<std::string>("https://link.example/"));
    EXPECT_EQ(menu[3].action, PageMenuAction::SplitLink);
    EXPECT_EQ(menu[3].link, std::optional<std::string>("https://link.example/"));
}

TEST(PageKeys, web_app_shortcuts_go_to_the_page_only_on_sites_that_own_them)
{
    using K = KeyModifiers;
    using R = PageKeyRoute;
    struct Case {
        unsigned modifiers;
        const char* key;
        R unlisted;
        R listed;
    } cases[] = {
        {K::Control, "t", R::Browser, R::Page},
        {K::Control, "w", R::Browser, R::Page},
        {K::Control, "l", R::Browser, R::Page},
        {K::Control, "k", R::Browser, R::Page},
        {K::Control, "1", R::Browser, R::Page},
        {K::Control, "9", R::Browser, R::Page},
        {K::Control, "0", R::Default, R::Default},
        {K::Control | K::Shift, "]", R::Browser, R::Page},
        {K::Control | K::Shift, "{", R::Browser, R::Page},
        {K::Control | K::Shift, "t", R::Default, R::Default},
        {K::Control | K::Alt, "t", R::Default, R::Default},
        {K::Control | K::Super, "t", R::Default, R::Default},
        {K::Control, "]", R::Default, R::Default},
        {0, "t", R::Default, R::Default},
        {K::Control, "c", R::Default, R::Default},
        {K::Control, "tt", R::Default, R::Default},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(routePageKey(c.modifiers, c.key, false), c.unlisted) << c.modifiers << " " << c.key;
        EXPECT_EQ(routePageKey(c.modifiers, c.key, true), c.listed) << c.modifiers << " " << c.key;
    }
}

TEST(PageKeys, the_site_list_is_compared_exactly)
{
    TempDir dir;
    ManualTimeSource time;
    Settings settings(dir / "settings.json", time);
    EXPECT_FALSE(siteOwnsKeys(settings, "mail.example")) << "no list, no sites";
    settings.set("vimek.shortcuts.siteOwns", std::vector<std::string>{"mail.example"});
    EXPECT_TRUE(siteOwnsKeys(settings, "mail.example"));
    // Neither letter case nor subdomains are forgiven here, unlike the list of Chrome identity
    // sites, which accepts both. Callers have to pass the host in the form in which it is stored.
    EXPECT_FALSE(siteOwnsKeys(settings, "Mail.example"));
    EXPECT_FALSE(siteOwnsKeys(settings, "sub.mail.example"));
}

TEST(HttpsFirst, only_text_that_the_browser_made_https_counts_as_upgraded)
{
    struct Case {
        const char* typed;
        const char* url;
        bool upgraded;
    } cases[] = {
        {"typed.example", "https://typed.example", true},
        {"  Typed.Example/path ", "https://typed.example/path", true},
        {"typed.example:8443", "https://typed.example:8443", true},
        {"https://typed.example", "https://typed.example", false},
        {"cats", "https://search.example/?q=cats", false},
        {"yt cats", "https://www.youtube.com/results?search_query=cats", false},
        {"typed.example", "http://typed.example", false},
        {"", "https://typed.example", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TabNavigation::isUpgradeOf(c.typed, c.url), c.upgraded) << c.typed << " -> " << c.url;
}
