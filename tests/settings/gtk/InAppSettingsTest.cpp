/*
 * Checks the settings shown inside the browser window: the list of sections, the search field over
 * it and the page beside it. The fixture passes in its own table of pages, each a label that names
 * its section, so a test can tell which page is shown by reading its text. The list, the selection
 * and the page are compared separately, because filtering changes the first and must leave the
 * other two alone.
 */
#include "../../model/BrowserFixture.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/InAppSettings.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

// A page that says which section it is.
SettingsPage labelPage(const std::string& id)
{
    // The id is captured by value, because the function is kept in the table and runs long after
    // this call has returned.
    return {id, [id](Browser&) -> Gtk::Widget* { return Gtk::make_managed<Gtk::Label>("page " + id); }};
}

class InAppSettingsTest : public BrowserFixture {
protected:
    InAppSettingsTest()
    {
        b = open();
        // "spaces" is a real section whose page has no builder. It must be treated as not there.
        table = {labelPage("general"), labelPage("tabs"), labelPage("glance"), labelPage("privacy"),
            labelPage("sites"), {"spaces", nullptr}};
    }
    ~InAppSettingsTest() override { window.destroy(); }

    InAppSettings& show(const std::string& section)
    {
        // Setting the new view as the child replaces the one before, so a reference from an
        // earlier show() must not be used afterwards.
        settings = Gtk::make_managed<InAppSettings>(*b, table, section);
        window.set_child(*settings);
        window.present();
        return *settings;
    }
    std::string shownPage() const
    {
        // A page that is not a label gives an empty text, so the comparison fails and the test
        // does not crash.
        auto* label = dynamic_cast<Gtk::Label*>(settings->pageView());
        return label ? std::string(label->get_text()) : std::string();
    }
    std::vector<std::string> selectedRows() const
    {
        std::vector<std::string> ids;
        // "spaces" is left out because it has no row: sectionRow gives null for it. All matches
        // are collected, so two selected rows at once would be noticed.
        for (const auto& id : {"general", "tabs", "glance", "privacy", "sites"})
            if (settings->sectionRow(id)->has_css_class("vimek-selected"))
                ids.push_back(id);
        return ids;
    }

    // Comes before the window, which cannot be built until GTK is started.
    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    SettingsPageTable table;
    Gtk::Window window;
    // This is the settings view. Within this class it hides the fixture's store of the same name.
    InAppSettings* settings = nullptr;
};

} // namespace

TEST_F(InAppSettingsTest, lists_only_sections_whose_page_is_built_and_filters_them)
{
    auto& s = show("tabs");
    EXPECT_EQ(s.listedSections(), (std::vector<std::string>{"general", "tabs", "glance", "privacy", "sites"}));
    EXPECT_EQ(s.sectionRow("spaces"), nullptr);
    // Both are found by their other words, since neither title holds "cookie".
    s.searchField().set_text("cookie");
    EXPECT_EQ(s.listedSections(), (std::vector<std::string>{"privacy", "sites"}));
    // The page of a section the filter hides stays, and so does its selection.
    EXPECT_EQ(shownPage(), "page tabs");
    EXPECT_EQ(selectedRows(), std::vector<std::string>{"tabs"});
}

TEST_F(InAppSettingsTest, a_row_switches_the_page_and_keeps_the_search)
{
    auto& s = show("general");
    // A filter that still lists Sites, so its row can be pressed while the search is in use.
    s.searchField().set_text("c");
    g_signal_emit_by_name(s.sectionRow("sites")->gobj(), "clicked");
    EXPECT_EQ(s.section(), "sites");
    EXPECT_EQ(shownPage(), "page sites");
    EXPECT_EQ(std::string(s.searchField().get_text()), "c");
    EXPECT_EQ(selectedRows(), std::vector<std::string>{"sites"});
}

TEST_F(InAppSettingsTest, an_unknown_id_shows_general_with_no_row_selected)
{
    // An unknown id, an empty one and a section without a page all fall back to General. No row is
    // marked, since General is not what was asked for.
    for (const char* id : {"nonsense", "", "spaces"}) {
        show(id);
        EXPECT_EQ(shownPage(), "page general") << id;
        EXPECT_TRUE(selectedRows().empty()) << id;
    }
}

TEST_F(InAppSettingsTest, the_close_button_puts_the_settings_away)
{
    // Gives the window an open page, so that closing has something to clear.
    b->setPage(InternalPage::settings("tabs"));
    show("tabs");
    std::vector<Gtk::Widget*> all;
    collectWidgets(*settings, all);
    Gtk::Button* close = nullptr;
    // The button is looked up by its tooltip, so changing that text breaks this test.
    for (auto* w : all)
        if (auto* button = dynamic_cast<Gtk::Button*>(w); button && button->get_tooltip_text() == "Close Settings (Esc)")
            close = button;
    ASSERT_TRUE(close);
    g_signal_emit_by_name(close->gobj(), "clicked");
    EXPECT_FALSE(b->page());
}
