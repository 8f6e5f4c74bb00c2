/*
 * Tests the spaces page by working its controls and then reading the browser's own list of spaces,
 * so both directions are covered: the page changes the model, and the model's size decides what
 * the page offers. Controls are found by type or by accessible label, in tree order, each time
 * they are needed, because adding or deleting a space changes the widgets.
 */
#include "../../model/BrowserFixture.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/SpacesSettingsPage.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

class SpacesSettingsPageTest : public BrowserFixture {
protected:
    SpacesSettingsPageTest() { b = open(); }
    ~SpacesSettingsPageTest() override { window.destroy(); }

    void show()
    {
        page = makeSpacesSettingsPage(*b);
        window.set_child(*page);
        window.present();
    }
    template <typename T>
    std::vector<T*> all()
    {
        std::vector<Gtk::Widget*> widgets;
        collectWidgets(*page, widgets);
        std::vector<T*> out;
        for (auto* w : widgets)
            if (auto* t = dynamic_cast<T*>(w))
                out.push_back(t);
        return out;
    }
    // A hidden button counts as missing, so a null answer means the user can't see it, whether or
    // not the widget exists.
    Gtk::Button* named(const std::string& label)
    {
        for (auto* button : all<Gtk::Button>())
            if (accessibleLabel(*button) == label && button->get_visible())
                return button;
        return nullptr;
    }
    void click(Gtk::Button* button) { g_signal_emit_by_name(button->gobj(), "clicked"); }

    // Declared before the window so that the toolkit has started when the window is made.
    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    Gtk::Window window;
    Gtk::Widget* page = nullptr;
};

} // namespace

TEST_F(SpacesSettingsPageTest, delete_is_offered_only_with_two_spaces_or_more)
{
    show();
    // A copy, not a reference, since the list it comes from grows and shrinks below.
    const std::string first = b->spaces().front().name;
    EXPECT_FALSE(named("Delete " + first));
    Gtk::Button* add = nullptr;
    // The loop keeps the last match, so this relies on the add button being the last VimekButton
    // on the page.
    for (auto* button : all<VimekButton>())
        add = button;
    ASSERT_TRUE(add);
    click(add);
    ASSERT_EQ(b->spaces().size(), 2u);
    EXPECT_TRUE(named("Delete " + first));
    EXPECT_TRUE(named("Delete Space 2"));
    // An empty space goes at once, without a question.
    click(named("Delete Space 2"));
    EXPECT_EQ(b->spaces().size(), 1u);
    EXPECT_FALSE(named("Delete " + first));
}

TEST_F(SpacesSettingsPageTest, typing_renames_and_an_icon_pick_shows_at_once)
{
    show();
    auto entries = all<Gtk::Entry>();
    ASSERT_EQ(entries.size(), 1u);
    entries[0]->set_text("Work");
    EXPECT_EQ(b->spaces().front().name, "Work");
    // The line was kept while typing: the same field, with the text typed.
    EXPECT_EQ(all<Gtk::Entry>().front(), entries[0]);
    // The icons to pick from are made as their menu opens.
    // Each reads as words, not as the symbol's name.
    EXPECT_FALSE(named("Moon"));
    auto menus = all<Gtk::MenuButton>();
    ASSERT_EQ(menus.size(), 1u);
    // Opening the menu makes its buttons, so the lookup that failed above now succeeds.
    menus[0]->popup();
    ASSERT_TRUE(named("Moon"));
    EXPECT_TRUE(named("Cup and saucer"));
    click(named("Moon"));
    EXPECT_EQ(b->spaces().front().icon, "moon");
    // The pick must also mark the browser for saving, or the icon would be lost on the next start.
    EXPECT_TRUE(b->savePending());
}
