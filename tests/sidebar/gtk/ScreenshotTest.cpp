/*
 * Draws the column, the top strip and their popovers in light and dark and saves them as PNG
 * files, checking some of the state on the way. Most tests fill a browser with sample tabs, show
 * it and call shoot(), which tints the window and saves it whole. Popovers, and the strip's
 * layout, are saved as widgets of their own. A dark picture needs both GTK's dark preference and
 * the window's "vimek-dark" class where the window itself is drawn. The preference outlives a
 * test, so each one that sets it resets it.
 */
#include "SidebarGtkFixture.h"
#include "WidgetPNG.h"
#include "model/RGB.h"
#include "sidebar/gtk/Strip.h"
#include "ui/gtk/TooltipText.h"

#include <gtkmm/cssprovider.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/stylecontext.h>
#include <gtkmm/settings.h>

#include <cstdlib>
#include <filesystem>

using namespace vimek;
using namespace vimek::test;

namespace {

// The pictures go below the build folder named in the environment, or below the working directory
// if none is set. Folders that already exist are no error, so each call may create them.
std::filesystem::path shotFolder()
{
    const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
    std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "screenshots" / "sidebar";
    std::filesystem::create_directories(folder);
    return folder;
}

class Screenshots : public SidebarGtkFixture {
protected:
    // Favorites, pins, a folder with a tab and today's tabs, in two spaces.
    void fill(Browser& w)
    {
        auto put = [&](const std::string& url, const std::string& title, bool pinned) -> Tab& {
            TabRecord r = record(w.activeSpaceID(), url, pinned);
            r.title = title;
            // Only a pinned tab gets a home address, here the address it opens with.
            if (pinned)
                r.homeURL = url;
            return w.openTab(w.makeTab(r));
        };
        Tab& fav = put("https://mail.example/", "Mail", true);
        w.toggleFavorite(&fav);
        Tab& fav2 = put("https://calendar.example/", "Calendar", true);
        w.toggleFavorite(&fav2);
        put("https://docs.example/", "Team docs", true);
        Tab& filed = put("https://reading.example/a", "A long article worth reading later", false);
        // Filing the article takes it out of today's list, which then holds the news and the
        // shopping list.
        w.createFolder("Reading", std::nullopt, &filed);
        Tab& today = put("https://news.example/", "Morning news", false);
        put("https://shop.example/", "Shopping list", false);
        w.selectTab(today);
        w.dismissToast();
    }
    // The whole window, the column on the window's tint as a browser window shows it.
    void shoot(const std::string& name)
    {
        const bool dark = window.has_css_class("vimek-dark");
        // One provider is made on first use and loaded again for each picture, so tints do not
        // pile up. Added to the window's own style context, it styles the window alone despite the
        // "*", and its raised priority puts it above rules at application level.
        if (!tint) {
            tint = Gtk::CssProvider::create();
            window.get_style_context()->add_provider(tint, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
        }
        auto colour = RGB::surfaceTint(b->activeSpace().color, dark ? RGB::Scheme::Dark : RGB::Scheme::Light);
        tint->load_from_data("* { background-color: " + colour.hex() + "; }");
        // Gives layout and style transitions time to end, so the picture does not catch them
        // halfway.
        settle(0.5);
        EXPECT_TRUE(saveWidgetPNG(window, shotFolder() / (name + ".png"))) << name;
    }
    Glib::RefPtr<Gtk::CssProvider> tint;
};

} // namespace

TEST_F(Screenshots, the_column_in_its_layouts_and_schemes)
{
    // Draws letter tiles instead of site icons, so the picture does not depend on what the icon
    // cache holds.
    settings.set("letters", true);
    b->addSpace("Work", std::nullopt, "briefcase");
    b->setEditingSpace(false);
    // fill() puts its tabs into the active space, and adding "Work" made that one active, so the
    // first space is selected again beforehand.
    b->selectSpace(b->spaces().front().id);
    fill(*b);
    show(260, 560);
    shoot("side-light");

    settings.set("folded", true);
    shoot("folded-light");
    settings.set("folded", false);

    auto gtkSettings = Gtk::Settings::get_default();
    gtkSettings->property_gtk_application_prefer_dark_theme() = true;
    // The class is what shoot() reads to choose the tint's scheme, while the GTK preference
    // darkens the theme. With just one of them the picture would mix both schemes.
    window.add_css_class("vimek-dark");
    shoot("side-dark");
    gtkSettings->property_gtk_application_prefer_dark_theme() = false;
    window.remove_css_class("vimek-dark");

    b->setEditingSpace(true);
    shoot("space-sheet");
    b->setEditingSpace(false);
}

TEST_F(Screenshots, a_private_window)
{
    // The column goes before the browser it shows: first out of the window, then destroyed, and
    // only then is `b` replaced by the private browser.
    window.unset_child();
    column.reset();
    b = open(Privacy::Private);
    fill(*b);
    // A private window draws dark whatever the application's scheme.
    auto gtkSettings = Gtk::Settings::get_default();
    gtkSettings->property_gtk_application_prefer_dark_theme() = true;
    window.add_css_class("vimek-dark");
    show(260, 480);
    shoot("private");
    gtkSettings->property_gtk_application_prefer_dark_theme() = false;
}

TEST_F(Screenshots, tabs_on_top_with_the_space_editor_below)
{
    settings.set("letters", true);
    settings.set("layout", "top");
    b->addSpace("Work", std::nullopt, "briefcase");
    b->setEditingSpace(false);
    b->selectSpace(b->spaces().front().id);
    fill(*b);
    for (int i = 0; i < 4; ++i)
        b->openTab(b->makeTab(record(b->activeSpaceID(), "https://more" + std::to_string(i) + ".example/")));
    b->changed();

    // The strip over a stand-in for the page on a tinted window, as the root view lays
    // them out; the address slot gets a stand-in field.
    auto css = Gtk::CssProvider::create();
    css->load_from_data(".shot-tint { background-color: #E9EEF5; } .vimek-dark .shot-tint { background-color: #2A2C31; }"
                        ".shot-page { border-radius: 10px; }");
    // Added for the whole display, since the rules must reach the layout and the page inside the
    // window. The "shot-" class names keep them off other widgets.
    Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    Gtk::Box layout(Gtk::Orientation::VERTICAL);
    layout.add_css_class("shot-tint");
    auto strip = std::make_unique<Strip>(*b);
    layout.append(*strip);
    Gtk::Entry address;
    address.set_placeholder_text("Search or enter address");
    address.set_hexpand(true);
    strip->addressSlot().append(address);
    Gtk::Label page("page");
    page.set_vexpand(true);
    page.add_css_class("view");
    page.add_css_class("shot-page");
    page.set_margin_start(6);
    page.set_margin_end(6);
    page.set_margin_bottom(6);
    layout.append(page);
    window.set_default_size(1400, 260);
    window.set_child(layout);
    window.present();
    ASSERT_TRUE(runUntil([&] { return strip->get_mapped() && strip->get_width() > 0; }));
    settle(0.5);
    EXPECT_TRUE(saveWidgetPNG(layout, shotFolder() / "top-light.png"));

    auto gtkSettings = Gtk::Settings::get_default();
    gtkSettings->property_gtk_application_prefer_dark_theme() = true;
    window.add_css_class("vimek-dark");
    settle(0.5);
    EXPECT_TRUE(saveWidgetPNG(layout, shotFolder() / "top-dark.png"));
    gtkSettings->property_gtk_application_prefer_dark_theme() = false;
    window.remove_css_class("vimek-dark");

    b->setEditingSpace(true);
    ASSERT_TRUE(runUntil([&] { return strip->sheet().get_mapped() && strip->sheet().get_width() > 0; }));
    settle(0.5);
    // A popover draws on a surface of its own, so a picture of the layout would not contain the
    // sheet.
    EXPECT_TRUE(saveWidgetPNG(strip->sheetPopover(), shotFolder() / "top-space-sheet.png"));
    b->setEditingSpace(false);
    // The layout is a local object and the window outlives it, so it is taken out before it goes
    // out of scope.
    window.unset_child();
}

TEST_F(Screenshots, the_now_playing_card_while_the_playing_tab_is_elsewhere)
{
    fill(*b);
    Tab* current = b->activeTab();
    Tab* radio = b->sidebarTabs().back();
    // The current tab gets no card, so the rest of the test needs the playing tab to be a
    // different one.
    ASSERT_NE(radio, current);
    radio->load();
    // Feeds in the answer a page would give: whether it is audible, then the title of what plays.
    b->handleAudibleAnswer(json::Json::parse(R"([true, "Morning Show · Radio"])"), *radio);
    show(260, 560);
    settle(0.4);
    NowPlayingCard* card = column->nowPlayingCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(&card->tab(), radio);
    EXPECT_TRUE(card->equalizerShown());
    EXPECT_EQ(tooltipOf(card->playButton()), "Pause");
    shoot("now-playing-light");
    auto gtkSettings = Gtk::Settings::get_default();
    gtkSettings->property_gtk_application_prefer_dark_theme() = true;
    window.add_css_class("vimek-dark");
    shoot("now-playing-dark");
    gtkSettings->property_gtk_application_prefer_dark_theme() = false;
    window.remove_css_class("vimek-dark");

    // A title of 200 characters ellipsizes: the card asks for no more than the column has.
    const std::string longTitle = std::string(200, 'x');
    b->handleAudibleAnswer(json::Json::parse("[true, \"" + longTitle + "\"]"), *radio);
    settle(0.2);
    ASSERT_NE(column->nowPlayingCard(), nullptr);
    int least = 0, natural = 0, unused = -1;
    column->nowPlayingCard()->measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, unused, unused);
    // 260 is the width the column was shown at. A natural width above it would mean that the long
    // title pushes the column wider.
    EXPECT_LE(natural, 260) << "the card's wish";
    b->handleAudibleAnswer(json::Json::parse(R"([true, "Morning Show · Radio"])"), *radio);

    // Paused: the play symbol, no equalizer.
    b->handleMediaPlaybackState("paused", *radio);
    settle(0.1);
    EXPECT_FALSE(card->equalizerShown());
    EXPECT_EQ(tooltipOf(card->playButton()), "Play");

    // Neither the current tab nor a pane on screen gets a card.
    b->selectTab(*radio);
    settle(0.5);
    EXPECT_EQ(column->nowPlayingCard(), nullptr);
    // The split puts the playing tab and the other one on screen side by side, so there is still
    // nothing for a card to point to.
    b->openSplit(*current, Side::Right);
    settle(0.5);
    EXPECT_EQ(column->nowPlayingCard(), nullptr);
    b->endSplit(current->id());
    settle(0.5);
    // With the split ended the playing tab is off screen again, and the card returns although the
    // media is paused.
    ASSERT_NE(column->nowPlayingCard(), nullptr);

    // Folded, the card is the icon alone.
    settings.set("folded", true);
    settle(0.5);
    ASSERT_NE(column->nowPlayingCard(), nullptr);
    // The play button still exists when folded but has no parent: it is left out of the card
    // rather than hidden inside it.
    EXPECT_EQ(column->nowPlayingCard()->playButton().get_parent(), nullptr);
    shoot("now-playing-folded");
    settings.set("folded", false);

    // The playing tab is neither current nor on screen here, so it is this request alone that
    // removes the card.
    b->hideNowPlaying();
    settle(0.5);
    EXPECT_EQ(column->nowPlayingCard(), nullptr);
}

TEST_F(Screenshots, the_archive_panel_with_archived_and_closed_tabs)
{
    fill(*b);
    // Archiving comes first and the extra tab is closed afterwards, so the panel has entries of
    // both kinds to list.
    b->archiveTabs();
    Tab& closing = add("https://closed.example/", "A closed page");
    b->closeTab(&closing);
    show(260, 560);
    for (const char* scheme : {"light", "dark"}) {
        bool dark = std::string(scheme) == "dark";
        Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = dark;
        b->setArchiveOpen(true);
        settle(0.5);
        Gtk::Popover& popover = column->spaceBar().archivePopover();
        ASSERT_TRUE(popover.get_visible());
        EXPECT_TRUE(saveWidgetPNG(popover, shotFolder() / (std::string("archive-panel-") + scheme + ".png")));
        // The panel is closed between the two schemes, so the dark picture shows one opened
        // afresh; the pause lets it disappear before that is checked.
        b->setArchiveOpen(false);
        settle(0.3);
        EXPECT_FALSE(popover.get_visible());
    }
    Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = false;
}
