/*
 * Shows the bookmarks settings page in a real GTK window and checks that it keeps up with the
 * bookmark store. Text goes from a field into Bookmarks, and changes made in the store come back
 * as a redraw. The two must not chase each other: a title typed in the page may not rebuild the
 * field being typed in. At the end the page is pictured in the light and the dark theme.
 */
#include "../../library/LibraryTestSupport.h"
#include "../../model/BrowserFixture.h"
#include "../../ui/gtk/GtkTestSupport.h"
#include "../../ui/gtk/WidgetShot.h"
#include "SettingsGtkSupport.h"
#include "library/Bookmarks.h"
#include "settings/gtk/BookmarkSettingsView.h"
#include "ui/gtk/Theme.h"

#include <glibmm/main.h>
#include <gtkmm/entry.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/settings.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <chrono>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

bool showsLabel(Gtk::Widget& root, const std::string& text)
{
    auto texts = labelTexts(root);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Finds a field by what it holds now, so the same field answers to a new text after typing. Null
// when no field holds it.
Gtk::Entry* entryWithText(Gtk::Widget& root, const std::string& text)
{
    std::vector<Gtk::Widget*> all;
    collectWidgets(root, all);
    for (auto* w : all)
        if (auto* entry = dynamic_cast<Gtk::Entry*>(w); entry && std::string(entry->get_text()) == text)
            return entry;
    return nullptr;
}

class BookmarkSettingsLook : public BrowserFixture {
protected:
    BookmarkSettingsLook()
        : bookmarks(dir / "bookmarks.json", nullptr)
    {
        // The store must have finished loading before the tests add to it.
        waitForLoad(bookmarks);
        b = open();
    }
    ~BookmarkSettingsLook() override
    {
        window.destroy();
        // The theme choice belongs to the whole process, so it is put back for the tests that
        // follow.
        Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = false;
    }

    BookmarkSettingsView& show()
    {
        // Managed widgets belong to the parent they are put in, so the view pointer is good only
        // while the window holds them.
        view = Gtk::make_managed<BookmarkSettingsView>(*b, bookmarks);
        auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
        scroller->set_child(*view);
        window.set_child(*scroller);
        window.set_default_size(720, 640);
        themed(window);
        window.present();
        // Lets the main loop run so that the page is laid out and drawn before anyone looks.
        runFor(0.5);
        return *view;
    }

    // Must stay above the window: members are built in order, and GTK has to be started before a
    // Gtk::Window is made.
    bool gtkStarted = startGtk();
    Bookmarks bookmarks;
    std::shared_ptr<Browser> b;
    Gtk::Window window;
    BookmarkSettingsView* view = nullptr;
};

} // namespace

TEST_F(BookmarkSettingsLook, typing_a_title_renames_without_losing_the_field_and_other_changes_redraw)
{
    bookmarks.add("https://docs.example/", "Team docs");
    bookmarks.addFolder("Reading");
    // The folder was added last, so its id is at the back and the article goes inside it. The
    // heading still counts 2, as folders are not bookmarks.
    bookmarks.add("https://news.example/a", "Morning news", bookmarks.items().back().id);
    show();
    EXPECT_TRUE(showsLabel(window, "All bookmarks (2)"));

    Gtk::Entry* field = entryWithText(window, "Team docs");
    ASSERT_NE(field, nullptr);
    // Setting the text sends the same change signal as typing does.
    field->set_text("Team wiki");
    runFor(0.2);
    EXPECT_EQ(bookmarks.items().front().title, "Team wiki");
    // The same pointer is expected, not just the same text: a rebuilt field would lose focus and
    // cursor.
    EXPECT_EQ(entryWithText(window, "Team wiki"), field) << "the field typed in stays";

    // This change comes from outside the page, so here a redraw is wanted.
    bookmarks.add("https://third.example/", "Third");
    runFor(0.2);
    EXPECT_NE(entryWithText(window, "Third"), nullptr);
    EXPECT_TRUE(showsLabel(window, "All bookmarks (3)"));

    for (const char* theme : {"light", "dark"}) {
        Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = std::string(theme) == "dark";
        runFor(0.4);
        // Only that a picture could be taken is checked; the saved images are for people to look
        // at.
        WidgetShot shot(window);
        EXPECT_TRUE(shot.valid());
        shot.save(std::string("settings-bookmarks-") + theme);
    }
}
