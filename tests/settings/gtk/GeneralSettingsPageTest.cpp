/*
 * Builds the general settings page in a real window and checks its rows against the settings and
 * the hooks. The page reaches the system through GeneralPageHooks, which the fixture fills with
 * functions that only record the call or answer from a member. Each test sets up the hooks and
 * settings first, then calls show(), presses buttons by signal and reads the visible labels.
 * Widgets are looked up again after a change, because rows may be swapped or hidden.
 */
#include "../../model/BrowserFixture.h"
#include "MainLoop.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/GeneralSettingsPage.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/VimekButton.h"

#include <gtkmm/entry.h>
#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

class GeneralSettingsPageTest : public BrowserFixture {
protected:
    GeneralSettingsPageTest()
    {
        b = open();
        // Reads the member at each call, so a test can change the answer while the page is already
        // on screen.
        hooks.isDefaultBrowser = [this] { return isDefault; };
        hooks.makeDefaultBrowser = [this] { ++madeDefault; };
        hooks.bringArcOver = [this](Browser& window) { arcInto.push_back(&window); };
        hooks.importBookmarks = [this](Browser&, const ImportableBrowser& other) { imported.push_back(other.name); };
        // Points the browser search at an empty temporary directory; otherwise the result would
        // depend on what is installed on the machine running the test.
        hooks.importRoot = root.path();
    }
    ~GeneralSettingsPageTest() override { window.destroy(); }

    Gtk::Widget& show()
    {
        page = makeGeneralSettingsPage(*b, hooks);
        window.set_child(*page);
        window.present();
        return *page;
    }
    // Walks the page afresh on each call, since a kept list could hold widgets the page has
    // replaced.
    std::vector<Gtk::Widget*> all()
    {
        std::vector<Gtk::Widget*> out;
        collectWidgets(*page, out);
        return out;
    }
    // Takes the first entry met and returns it even when hidden, so that its visibility can be
    // tested.
    Gtk::Entry* homepage()
    {
        for (auto* w : all())
            if (auto* entry = dynamic_cast<Gtk::Entry*>(w))
                return entry;
        return nullptr;
    }
    // The text must match in full, and a label inside a hidden row does not count: is_visible()
    // looks at the parents too, unlike get_visible().
    bool shows(const std::string& text)
    {
        for (auto* w : all())
            if (auto* label = dynamic_cast<Gtk::Label*>(w); label && std::string(label->get_text()) == text && label->is_visible())
                return true;
        return false;
    }

    // Has to come before the window, as GTK must be started by the time a Gtk::Window is built.
    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    TempDir root;
    // Holds functions that capture this fixture, so the page must not call them once the fixture
    // is gone.
    GeneralPageHooks hooks;
    bool isDefault = false;
    int madeDefault = 0;
    std::vector<Browser*> arcInto;
    std::vector<std::string> imported;
    Gtk::Window window;
    Gtk::Widget* page = nullptr;
};

} // namespace

TEST_F(GeneralSettingsPageTest, the_homepage_field_follows_the_new_tab_choice)
{
    settings.set("newTabPage", "blank");
    show();
    ASSERT_TRUE(homepage());
    EXPECT_FALSE(homepage()->get_visible());
    EXPECT_FALSE(shows("The page below."));
    // The third choice, counted from 0, is a page of one's own, stored as "url". The field and the
    // hint must follow at once, without rebuilding the page by hand.
    controlOfRow<ChoiceWidget>(*page, "A new tab shows")->pick(2);
    EXPECT_EQ(settings.stringValue("newTabPage"), "url");
    EXPECT_TRUE(homepage()->get_visible());
    EXPECT_TRUE(shows("The page below."));
    // Stored as typed, without a check.
    homepage()->set_text("example");
    EXPECT_EQ(settings.stringValue("homepage"), "example");
}

TEST_F(GeneralSettingsPageTest, make_default_looks_again_two_seconds_later)
{
    show();
    EXPECT_TRUE(shows("Links from Mail, Slack and the rest open in another browser."));
    auto* make = controlOfRow<VimekButton>(*page, "Default browser");
    ASSERT_TRUE(make);
    g_signal_emit_by_name(make->gobj(), "clicked");
    EXPECT_EQ(madeDefault, 1);
    // The answer changes only after the press, so the page can learn of it only by asking again.
    // Five seconds leaves room for a look that comes after two.
    isDefault = true;
    EXPECT_TRUE(pumpMainLoopUntil([&] { return shows("Default"); }, 5));
    EXPECT_TRUE(shows("Vimek opens links from other apps."));
    // Once Vimek is the default there is nothing left to press, so the row loses its button.
    EXPECT_FALSE(controlOfRow<VimekButton>(*page, "Default browser"));
}

TEST_F(GeneralSettingsPageTest, imports_list_arc_and_the_browsers_found)
{
    // An empty file at the place of a Firefox profile's database is enough to be found. Nothing is
    // written for Chrome, so it gets no row.
    root.write(".mozilla/firefox/abc.default/places.sqlite", "");
    show();
    EXPECT_FALSE(controlOfRow<VimekButton>(*page, "Google Chrome"));
    auto* firefox = controlOfRow<VimekButton>(*page, "Firefox");
    ASSERT_TRUE(firefox);
    g_signal_emit_by_name(firefox->gobj(), "clicked");
    EXPECT_EQ(imported, std::vector<std::string>{"Firefox"});
    g_signal_emit_by_name(controlOfRow<VimekButton>(*page, "Arc")->gobj(), "clicked");
    // Arc has its own hook, which gets the window to import into, and is offered although no file
    // of it was written.
    EXPECT_EQ(arcInto, std::vector<Browser*>{b.get()});
    // No welcome tour and no Bookmarks page yet: their rows are left out.
    EXPECT_FALSE(shows("Welcome tour"));
    EXPECT_FALSE(shows("Any other browser"));
}

TEST_F(GeneralSettingsPageTest, the_sync_row_shows_the_folder_chosen_until_turned_off)
{
    const auto folder = root.path() / "Sync";
    std::filesystem::create_directories(folder);
    // Stands in for the folder dialog and answers at once. It must be set before show(), which
    // hands the hooks to the page.
    hooks.chooseSyncFolder = [folder](Browser&, std::function<void(std::optional<std::filesystem::path>)> done) {
        done(folder);
    };
    show();
    EXPECT_TRUE(shows("Off"));
    auto* choose = controlOfRow<VimekButton>(*page, "Folder");
    ASSERT_TRUE(choose);
    g_signal_emit_by_name(choose->gobj(), "clicked");
    EXPECT_EQ(settings.stringValue("syncFolder"), folder.string());
    EXPECT_TRUE(shows(folder.string()));
    // This computer's file is written into the folder at once.
    EXPECT_TRUE(std::filesystem::exists(folder / "Vimek Sync.json"));
    // The row has two buttons, so this one is told apart by its accessible label.
    std::vector<Gtk::Widget*> widgets = all();
    VimekButton* turnOff = nullptr;
    for (auto* w : widgets)
        if (auto* button = dynamic_cast<VimekButton*>(w); button && accessibleLabel(*button) == "Turn Off")
            turnOff = button;
    ASSERT_TRUE(turnOff && turnOff->get_visible());
    g_signal_emit_by_name(turnOff->gobj(), "clicked");
    // Turning off removes the key; it does not store an empty folder name.
    EXPECT_FALSE(settings.isStored("syncFolder"));
    EXPECT_TRUE(shows("Off"));
    // The button is hidden, not destroyed, so the pointer can still be asked.
    EXPECT_FALSE(turnOff->get_visible());
}
