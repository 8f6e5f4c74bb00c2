/*
 * Shows the save bar and the fill menu with hand-made prompts and reads the result back from the
 * GTK widgets: visibility, button labels, row texts and margins. Each test reuses one widget for
 * several calls of show, so it also proves that nothing of the earlier state remains, and that an
 * empty optional hides the widget.
 */
#include "../../../model/BrowserFixture.h"
#include "sitetools/passwords/gtk/FillMenuView.h"
#include "sitetools/passwords/gtk/SavePasswordBar.h"

#include <gtk/gtk.h>
#include <gtkmm/button.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

void startGtk()
{
    // A static local is set up once per process, however many fixtures are built.
    static bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    (void)started;
}

// The accessible names of the menu's rows, in order.
std::vector<std::string> rowNames(Gtk::Widget& menu)
{
    std::vector<std::string> names;
    for (auto* child = menu.get_first_child(); child; child = child->get_next_sibling()) {
        auto* button = dynamic_cast<Gtk::Button*>(child);
        if (!button)
            continue;
        std::string name;
        // Goes two levels down, through the lines in a button to the labels in each line, and
        // joins their texts with "|". It counts on each button having a child.
        for (auto* line = button->get_child()->get_first_child(); line; line = line->get_next_sibling())
            for (auto* text = line->get_first_child(); text; text = text->get_next_sibling())
                if (auto* label = dynamic_cast<Gtk::Label*>(text))
                    name += (name.empty() ? "" : "|") + std::string(label->get_text());
        names.push_back(name);
    }
    return names;
}

class PasswordViews : public BrowserFixture {
protected:
    // GTK has to be running before the browser is opened and any widget is made.
    PasswordViews() { startGtk(); b = open(); }
    std::shared_ptr<Browser> b;
};

} // namespace

TEST_F(PasswordViews, an_update_bar_has_no_never_and_says_update)
{
    SavePasswordBar bar(*b);
    bar.show(SavePrompt{"a.example", "ann", "pw", Uuid{}, false});
    EXPECT_TRUE(bar.get_visible());
    EXPECT_TRUE(bar.neverButton().get_visible());
    EXPECT_EQ(bar.saveButton().get_label(), "Save");

    // The last field is what changes: true means the site already has this login.
    bar.show(SavePrompt{"a.example", "ann", "pw2", Uuid{}, true});
    EXPECT_FALSE(bar.neverButton().get_visible()) << "a site with a saved login is not offered Never";
    EXPECT_EQ(bar.saveButton().get_label(), "Update");

    bar.show(std::nullopt);
    EXPECT_FALSE(bar.get_visible());
}

TEST_F(PasswordViews, the_fill_menu_names_nameless_logins_and_keeps_clear_of_the_left_edge)
{
    FillMenuView menu(*b);
    FillMenu shown;
    shown.host = "a.example";
    shown.x = 3;
    shown.y = 204;
    shown.creds = {{"a.example", ""}, {"a.example", "ann"}};
    menu.show(shown);
    EXPECT_TRUE(menu.get_visible());
    EXPECT_EQ(rowNames(menu), (std::vector<std::string>{"(no name)|a.example", "ann|a.example"}));
    EXPECT_EQ(menu.get_margin_start(), 8) << "a point left of 8 is drawn at 8";
    EXPECT_EQ(menu.get_margin_top(), 204);

    // With no logins and a new password to choose, the menu offers the strong one as its single
    // row; the two earlier rows must be gone.
    shown.creds.clear();
    shown.isNew = true;
    shown.strong = "abcdef-ghij2k-Lmnopq";
    shown.x = 120;
    menu.show(shown);
    EXPECT_EQ(rowNames(menu), (std::vector<std::string>{"Use strong password|abcdef-ghij2k-Lmnopq"}));
    EXPECT_EQ(menu.get_margin_start(), 120);

    menu.show(std::nullopt);
    EXPECT_FALSE(menu.get_visible());
}
