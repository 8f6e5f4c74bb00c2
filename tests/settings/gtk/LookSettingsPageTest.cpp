/*
 * Builds the page for the window's look and checks that its controls and the settings follow each
 * other both ways. Pressing a segment, moving a slider or flipping a switch must store a value at
 * once, and a value set from elsewhere must show in the control. Rows and sections also come and
 * go: glass adds rows, and the icon section depends on the callback passed to show(). Rows are
 * found by title through the widget tree, so the tests depend on the titles shown.
 */
#include "../../model/BrowserFixture.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/LookSettingsPage.h"
#include "ui/gtk/AppIconPicker.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/SegmentedWidget.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/scale.h>
#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

class LookSettingsPageTest : public BrowserFixture {
protected:
    LookSettingsPageTest() { b = open(); }
    ~LookSettingsPageTest() override { window.destroy(); }

    // Left empty, the callback tells the page that icons cannot be applied, which takes the whole
    // icon section away.
    void show(std::function<void()> applyAppIcon = {})
    {
        page = makeLookSettingsPage(*b, applyAppIcon);
        window.set_child(*page);
        window.present();
    }
    // The titles of the rows shown in the section titled `title`.
    std::vector<std::string> rowsOf(const std::string& title)
    {
        std::vector<Gtk::Widget*> all;
        collectWidgets(*page, all);
        std::vector<std::string> out;
        bool inside = false;
        // Widgets come in tree order, a section's title before its rows. Each title met switches
        // the flag on or off, so a row counts for the latest title above it. Hidden rows are left
        // out.
        for (auto* w : all) {
            if (auto* label = dynamic_cast<Gtk::Label*>(w); label && label->has_css_class("vimek-settings-section-title"))
                inside = std::string(label->get_text()) == title;
            if (auto* row = dynamic_cast<Row*>(w); row && inside && row->get_visible())
                out.push_back(row->title().get_text());
        }
        return out;
    }

    std::vector<std::string> sectionTitles()
    {
        std::vector<Gtk::Widget*> all;
        collectWidgets(*page, all);
        std::vector<std::string> out;
        for (auto* w : all)
            if (auto* label = dynamic_cast<Gtk::Label*>(w); label && label->has_css_class("vimek-settings-section-title"))
                out.push_back(label->get_text());
        return out;
    }

    // Declared ahead of the window, because GTK has to be running when that member is built.
    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    Gtk::Window window;
    // Belongs to the window once it is its child; taking it out of the window may destroy it.
    Gtk::Widget* page = nullptr;
};

} // namespace

TEST_F(LookSettingsPageTest, glass_brings_its_colour_and_grain_rows)
{
    show();
    // The default material is solid, so the two rows that only concern glass are missing.
    EXPECT_EQ(rowsOf("Material"), (std::vector<std::string>{"Window", "Page corners", "Compact mode"}));
    // The second segment is glass. Its rows appear between the others, not at the end.
    g_signal_emit_by_name(controlOfRow<SegmentedWidget>(*page, "Window")->segment(1).gobj(), "clicked");
    EXPECT_EQ(settings.stringValue("material"), "glass");
    EXPECT_EQ(rowsOf("Material"), (std::vector<std::string>{"Window", "Colour", "Grain", "Page corners", "Compact mode"}));
    settings.set("translucency", 0.3);
    // Set in the store and not by the control, to show that the page listens to the settings.
    settings.set("material", "solid");
    EXPECT_EQ(rowsOf("Material"), (std::vector<std::string>{"Window", "Page corners", "Compact mode"}));
    // Going back to solid keeps the glass settings.
    EXPECT_DOUBLE_EQ(settings.doubleValue("translucency"), 0.3);
}

TEST_F(LookSettingsPageTest, the_column_width_slider_stores_and_says_its_value)
{
    show();
    auto* slider = controlOfRow<Gtk::Scale>(*page, "Column width");
    ASSERT_TRUE(slider);
    EXPECT_DOUBLE_EQ(slider->get_value(), 248);
    slider->set_value(312.6);
    // The exact value is stored, while the text cuts it to whole points: 312.6 reads "312 points",
    // not 313.
    EXPECT_DOUBLE_EQ(settings.doubleValue("columnWidth"), 312.6);
    // The label at index 1 beside the slider is the hint; the one before it is the title.
    EXPECT_EQ(labelTexts(*slider->get_parent()).at(1), "312 points");
    // The palette folds the column: the segments follow.
    settings.set("folded", true);
    // Index 1 is the folded state.
    EXPECT_EQ(controlOfRow<SegmentedWidget>(*page, "Column")->selected(), std::optional<size_t>(1));
}

TEST_F(LookSettingsPageTest, the_corners_slider_stores_every_movement_and_says_its_ends)
{
    show();
    auto* slider = controlOfRow<Gtk::Scale>(*page, "Page corners");
    ASSERT_TRUE(slider);
    EXPECT_DOUBLE_EQ(slider->get_value(), 10);
    // The slider holds values to 0 and 18: -3 is stored as 0 and 40 as 18. Within the range
    // nothing is rounded, so 4.6 is stored whole and only its text is cut to 4.
    const struct {
        double moved;
        double stored;
        const char* hint;
    } cases[] = {{4.6, 4.6, "4 points"}, {-3, 0, "0 points"}, {40, 18, "18 points"}};
    for (const auto& c : cases) {
        slider->set_value(c.moved);
        EXPECT_DOUBLE_EQ(settings.doubleValue("pageRadius"), c.stored) << c.moved;
        EXPECT_EQ(labelTexts(*slider->get_parent()).at(1), c.hint) << c.moved;
    }
}

TEST_F(LookSettingsPageTest, the_app_icon_section_comes_with_its_picker_and_the_bar_switch_with_its_key)
{
    show();
    EXPECT_EQ(sectionTitles(), (std::vector<std::string>{"Material", "Look"})) << "no picker that could not apply";
    auto* bar = controlOfRow<VimekSwitch>(*page, "Show the bookmarks bar");
    ASSERT_TRUE(bar);
    bar->track().flip();
    // Compared as JSON, so the stored value must be a real true and not a 1 or a text.
    EXPECT_EQ(settings.value("showBookmarksBar"), json::Json(true));
    // Ctrl+Shift+B elsewhere: the switch follows.
    settings.set("showBookmarksBar", false);
    EXPECT_FALSE(bar->track().on());
    // Takes the first page out before the second one is built and shown, so bar must not be used
    // from here on.
    window.unset_child();

    int applied = 0;
    show([&] { ++applied; });
    EXPECT_EQ(sectionTitles(), (std::vector<std::string>{"App icon", "Material", "Look"}));
    std::vector<Gtk::Widget*> all;
    collectWidgets(*page, all);
    AppIconPicker* picker = nullptr;
    for (auto* w : all)
        if (auto* p = dynamic_cast<AppIconPicker*>(w))
            picker = p;
    ASSERT_TRUE(picker);
    // The third tile is "cobalt". A press stores the choice and calls the callback once; at()
    // throws if there are fewer tiles.
    g_signal_emit_by_name(picker->tiles().at(2)->gobj(), "clicked");
    EXPECT_EQ(settings.stringValue("appIcon"), "cobalt");
    EXPECT_EQ(applied, 1);
}
