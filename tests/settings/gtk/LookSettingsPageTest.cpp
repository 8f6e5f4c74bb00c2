#include "../../model/BrowserFixture.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/LookSettingsPage.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/SegmentedWidget.h"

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

    void show()
    {
        page = makeLookSettingsPage(*b);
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
        for (auto* w : all) {
            if (auto* label = dynamic_cast<Gtk::Label*>(w); label && label->has_css_class("vimek-settings-section-title"))
                inside = std::string(label->get_text()) == title;
            if (auto* row = dynamic_cast<Row*>(w); row && inside && row->get_visible())
                out.push_back(row->title().get_text());
        }
        return out;
    }

    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    Gtk::Window window;
    Gtk::Widget* page = nullptr;
};

} // namespace

TEST_F(LookSettingsPageTest, glass_brings_its_colour_and_grain_rows)
{
    show();
    EXPECT_EQ(rowsOf("Material"), (std::vector<std::string>{"Window", "Compact mode"}));
    g_signal_emit_by_name(controlOfRow<SegmentedWidget>(*page, "Window")->segment(1).gobj(), "clicked");
    EXPECT_EQ(settings.stringValue("material"), "glass");
    EXPECT_EQ(rowsOf("Material"), (std::vector<std::string>{"Window", "Colour", "Grain", "Compact mode"}));
    settings.set("translucency", 0.3);
    settings.set("material", "solid");
    EXPECT_EQ(rowsOf("Material"), (std::vector<std::string>{"Window", "Compact mode"}));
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
    EXPECT_DOUBLE_EQ(settings.doubleValue("columnWidth"), 312.6);
    EXPECT_EQ(labelTexts(*slider->get_parent()).at(1), "312 points");
    // The palette folds the column: the segments follow.
    settings.set("folded", true);
    EXPECT_EQ(controlOfRow<SegmentedWidget>(*page, "Column")->selected(), std::optional<size_t>(1));
}
