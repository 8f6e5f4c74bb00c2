/*
 * Tests the tabs page and the Glance page against the settings store. Each test makes a page over
 * a fresh profile, finds a control by the title of its row, and checks one direction: defaults
 * shown, a pick written to its key, or a key set from outside shown on the page. One test presses
 * a button that acts on the browser's tabs instead of a setting, and reads the toast it leaves.
 */
#include "../../model/BrowserFixture.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/TabSettingsPage.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/SegmentedWidget.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

class TabSettingsPageTest : public BrowserFixture {
protected:
    TabSettingsPageTest()
    {
        b = open();
    }
    ~TabSettingsPageTest() override { window.destroy(); }

    // Returns the page it was given, so a test can make, show and keep it in one line.
    Gtk::Widget& show(Gtk::Widget* page)
    {
        window.set_child(*page);
        window.present();
        return *page;
    }

    // Declared before the window, which needs a started toolkit to be made.
    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    Gtk::Window window;
};

} // namespace

TEST_F(TabSettingsPageTest, a_fresh_profile_shows_the_registered_defaults)
{
    auto& page = show(makeTabSettingsPage(*b));
    // The titles are matched in full, so rewording a row on the page breaks its lookup here.
    for (const char* title : {"Preview a tab when you rest the pointer on it", "Closing a tab goes back to the one that opened it",
             "Memory Saver"}) {
        auto* toggle = controlOfRow<VimekSwitch>(page, title);
        ASSERT_TRUE(toggle) << title;
        EXPECT_TRUE(toggle->track().on()) << title;
    }
    EXPECT_EQ(controlOfRow<ChoiceWidget>(page, "New tabs open")->title(), "Next to the current tab");
    EXPECT_EQ(controlOfRow<ChoiceWidget>(page, "Sleep tabs you aren't using")->title(), "After 30 minutes");
    EXPECT_EQ(controlOfRow<ChoiceWidget>(page, "Archive tabs you leave alone")->title(), "Never");
    EXPECT_EQ(labelTexts(page).front(), std::string("Tabs"));
    // WebKitGTK has no picture-in-picture window, so nothing offers to float a video.
    for (const auto& text : labelTexts(page))
        EXPECT_EQ(text.find("Float"), std::string::npos) << text;
}

TEST_F(TabSettingsPageTest, each_pick_writes_its_key_at_once)
{
    auto& page = show(makeTabSettingsPage(*b));
    struct Case {
        const char* row;
        size_t option;
        const char* key;
        // Held as JSON because the keys differ in type: minutes and hours are numbers, the
        // position is a word.
        json::Json written;
    } cases[] = {
        {"Sleep tabs you aren't using", 3, "sleepMinutes", 60},
        {"Sleep tabs you aren't using", 0, "sleepMinutes", 0},
        {"Archive tabs you leave alone", 3, "closeTabsAfterHours", 168},
        {"New tabs open", 1, "newTabPosition", "end"},
    };
    for (const auto& c : cases) {
        controlOfRow<ChoiceWidget>(page, c.row)->pick(c.option);
        EXPECT_EQ(settings.value(c.key), c.written) << c.row;
    }
    auto* saver = controlOfRow<VimekSwitch>(page, "Memory Saver");
    // Memory Saver is on in a fresh profile, so one flip has to store false.
    saver->track().flip();
    EXPECT_EQ(settings.value("memorySaver"), json::Json(false));
    // Nothing on the page touches the pin counts.
    EXPECT_FALSE(settings.isStored("showPinCounts"));
}

TEST_F(TabSettingsPageTest, a_change_made_elsewhere_shows_on_the_page)
{
    auto& page = show(makeTabSettingsPage(*b));
    settings.set("sleepMinutes", 240);
    // The key holds minutes and the title picks the larger unit: 240 / 60 = 4 hours.
    EXPECT_EQ(controlOfRow<ChoiceWidget>(page, "Sleep tabs you aren't using")->title(), "After 4 hours");
    // A value no option holds is shown as such and left as stored.
    settings.set("sleepMinutes", 45);
    EXPECT_EQ(controlOfRow<ChoiceWidget>(page, "Sleep tabs you aren't using")->title(), "Choose");
    EXPECT_EQ(settings.value("sleepMinutes"), json::Json(45));
}

TEST_F(TabSettingsPageTest, sleep_now_with_only_the_current_tab_awake_says_so)
{
    Tab& tab = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://example.org/")));
    // Selecting the tab makes it the current one, which sleeping the others must leave alone.
    b->selectTab(tab);
    auto& page = show(makeTabSettingsPage(*b));
    auto* button = controlOfRow<VimekButton>(page, "Sleep the others now");
    ASSERT_TRUE(button);
    g_signal_emit_by_name(button->gobj(), "clicked");
    EXPECT_EQ(b->toast(), "No background tabs are awake");
    // The current tab keeps its page; a toast alone would not prove that it stayed awake.
    EXPECT_TRUE(tab.hasPage());
}

TEST_F(TabSettingsPageTest, the_glance_page_writes_the_modifier)
{
    auto& page = show(makeGlanceSettingsPage(*b));
    auto* segments = controlOfRow<SegmentedWidget>(page, "Open a link in Glance with");
    ASSERT_TRUE(segments);
    // With nothing stored the first segment is selected, so the click on segment 1 below is a real
    // change.
    EXPECT_EQ(segments->selected(), std::optional<size_t>(0));
    g_signal_emit_by_name(segments->segment(1).gobj(), "clicked");
    EXPECT_EQ(settings.value("glanceModifier"), json::Json("shift"));
    EXPECT_EQ(segments->selected(), std::optional<size_t>(1));
}
