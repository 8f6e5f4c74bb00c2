/*
 * Tests the sites page and the routing section in a real window, through their labels and buttons.
 * The fixture opens a browser, puts the page under test in a scroller of fixed size, and finds
 * widgets by walking the tree under that page. Stored settings are set before a page is made, and
 * buttons are pressed by emitting their signal. The list fills and lays out in the main loop, so
 * tests of it pump the loop until a condition holds before they look.
 */
#include "../../model/BrowserFixture.h"
#include "MainLoop.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/SitesList.h"
#include "settings/gtk/SitesSettingsPage.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"

#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

class SitesSettingsPageTest : public BrowserFixture {
protected:
    SitesSettingsPageTest() { b = open(); }
    ~SitesSettingsPageTest() override { window.destroy(); }

    // As the settings show a page: in a window's height, scrolling.
    void show(Gtk::Widget* made)
    {
        page = made;
        scroller.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        scroller.set_child(*page);
        window.set_default_size(800, 600);
        window.set_child(scroller);
        window.present();
    }
    // Counts the buttons that exist in the widget tree now, not the sites in the list, which is
    // what lets a test tell rows made for the screen from rows made for every site.
    int forgetButtons()
    {
        std::vector<Gtk::Widget*> all;
        collectWidgets(*page, all);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](Gtk::Widget* w) {
            auto* b = dynamic_cast<Gtk::Button*>(w);
            return b && accessibleLabel(*b).starts_with("Forget ");
        }));
    }
    bool shows(const std::string& text)
    {
        auto texts = labelTexts(*page);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Takes the first button whose accessible label matches in full, or null when there is none,
    // so callers assert on it before pressing.
    Gtk::Button* button(const std::string& label)
    {
        std::vector<Gtk::Widget*> all;
        collectWidgets(*page, all);
        for (auto* w : all)
            if (auto* b = dynamic_cast<Gtk::Button*>(w); b && accessibleLabel(*b) == label)
                return b;
        return nullptr;
    }

    // Must stay above the window and the scroller: members are made in the order they are
    // declared, and a widget can't be made before the toolkit has started.
    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    Gtk::Window window;
    Gtk::ScrolledWindow scroller;
    Gtk::Widget* page = nullptr;
    std::size_t count = 0;
    int opened = 0;
    sigc::signal<void()> changed;
};

} // namespace

TEST_F(SitesSettingsPageTest, the_summaries_follow_their_store_and_open_the_editor)
{
    // The section reads the count through a function and never gets the number itself, so the test
    // can change the member later and have the new value shown.
    show(makeRoutingSettingsSection({[this] { return count; }, &changed, [this] { ++opened; }}));
    EXPECT_TRUE(shows("None yet."));
    count = 2;
    // Setting the count tells nobody; this signal is what makes the section read it again.
    changed.emit();
    EXPECT_TRUE(shows("2 rules."));
    g_signal_emit_by_name(controlOfRow<VimekButton>(*page, "Rules")->gobj(), "clicked");
    EXPECT_EQ(opened, 1);
}

TEST_F(SitesSettingsPageTest, forgetting_a_site_empties_the_list)
{
    settings.set("siteRules", json::Json::parse(R"J({"news.test": {"hide": [".ad"]}})J"));
    settings.set("siteZoom", json::Json::parse(R"J({"news.test": 1.25})J"));
    show(makeSitesSettingsPage(*b, {}));
    EXPECT_TRUE(shows(".ad"));
    EXPECT_TRUE(shows("125%"));
    ASSERT_TRUE(button("Forget news.test"));
    g_signal_emit_by_name(button("Forget news.test")->gobj(), "clicked");
    // The row goes and the empty text comes in a later turn of the main loop, so the check waits
    // instead of looking straight after the click.
    EXPECT_TRUE(pumpMainLoopUntil([&] { return shows("Nothing yet."); }, 5));
    EXPECT_FALSE(settings.value("siteRules")->contains("news.test"));
}

TEST_F(SitesSettingsPageTest, a_long_page_takes_every_site_and_makes_rows_only_for_the_screen)
{
    json::Json rules = json::Json::object();
    for (int i = 0; i < 500; ++i) {
        char host[32];
        // Padding to three digits gives site000 to site499, so the names sort the same as text and
        // as numbers.
        std::snprintf(host, sizeof host, "site%03d.example", i);
        rules[host] = json::Json{{"hide", {".ad", "#banner"}}};
    }
    settings.set("siteRules", rules);
    show(makeSitesSettingsPage(*b, {}));
    auto* list = dynamic_cast<SitesList*>(page);
    ASSERT_TRUE(list);
    ASSERT_TRUE(pumpMainLoopUntil([&] { return list->filled(); }, 10)) << "the page takes every site";
    // The boosts, two headings, five hundred sites and the zoom's empty text.
    EXPECT_EQ(list->lines().size(), 504u);
    // At least one button proves that rows are really made; without it, a list that drew nothing
    // would pass the upper limit too.
    EXPECT_GT(forgetButtons(), 0);
    EXPECT_LT(forgetButtons(), 250) << "rows for the screen and a margin, not one per site";
}

TEST_F(SitesSettingsPageTest, an_empty_sections_text_keeps_room_inside_its_card)
{
    show(makeSitesSettingsPage(*b, {}));
    std::vector<Gtk::Widget*> all;
    // Walks the tree afresh on each call, since rows may be made or replaced between turns of the
    // main loop and old pointers could be stale.
    auto emptyTexts = [&] {
        all.clear();
        collectWidgets(*page, all);
        std::vector<Gtk::Label*> found;
        for (auto* w : all)
            if (auto* l = dynamic_cast<Gtk::Label*>(w); l && (l->get_text() == "Nothing yet." || l->get_text() == "Every site at 100%."))
                found.push_back(l);
        return found;
    };
    ASSERT_TRUE(pumpMainLoopUntil([&] {
        auto found = emptyTexts();
        // Two texts are expected, one for the rules and one for the zoom. A height above zero
        // means the label has been laid out; measured sooner, the distances below would mean
        // nothing.
        return found.size() == 2 && std::all_of(found.begin(), found.end(), [](Gtk::Label* l) { return l->get_height() > 0; });
    }, 5));
    for (auto* text : emptyTexts()) {
        // Climbs from the label to the nearest card piece around it, and ends at null if the label
        // stands outside any card.
        Gtk::Widget* card = text->get_parent();
        while (card && !card->has_css_class("vimek-settings-card-piece"))
            card = card->get_parent();
        ASSERT_TRUE(card) << text->get_text();
        graphene_rect_t bounds;
        ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(text->gobj()), card->gobj(), &bounds));
        EXPECT_GE(bounds.origin.y, 10) << text->get_text() << ": the text stands against the card's top edge";
        // The bounds are in the card's own coordinates, so what is left below is the card's height
        // less the text's bottom edge: a 60 high card with a 20 high text at 12 leaves 28.
        EXPECT_GE(card->get_height() - (bounds.origin.y + bounds.size.height), 10)
            << text->get_text() << ": the text stands against the card's bottom edge";
    }
}
