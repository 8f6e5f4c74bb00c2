// Settings › About with the real update checker reading feeds served on 127.0.0.1: the
// update row says what each check found, and Download shows only for a newer version.
#include "../../model/BrowserFixture.h"

#include "MainLoop.h"
#include "PageServer.h"
#include "app/Updater.h"
#include "settings/gtk/AboutSettingsView.h"
#include "ui/gtk/VimekButton.h"

#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

namespace vimek::test {
namespace {

// Walks the widget tree depth first and returns `root` itself, if it is a T, and then every T
// below it, including widgets nested inside others. The pointers are borrowed and must not outlive
// the tree.
template <typename T>
std::vector<T*> widgetsOf(Gtk::Widget& root)
{
    std::vector<T*> found;
    if (auto* w = dynamic_cast<T*>(&root))
        found.push_back(w);
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
        auto more = widgetsOf<T>(*child);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

class AboutSettingsPage : public BrowserFixture {
protected:
    // GTK has to be initialised before the first fixture creates a widget. The gtkmm wrappers are
    // set up by hand as well, because no Gtk::Application is created here to do it.
    static void SetUpTestSuite()
    {
        gtk_init();
        Gtk::init_gtkmm_internals();
    }

    AboutSettingsPage()
        : updater(settings, time, http, "1.9", Updater::Hooks {[] { return nullptr; }})
    {
        // The widget is managed, so the window owns it once it is the child, and `page` only
        // borrows it.
        page = Gtk::make_managed<gtk::AboutSettingsView>(settings, updater, gtk::AboutPageFacts {"1.9", {}, 2, 40, 0});
        window.set_child(*page);
        // Shown because shows() counts only labels that can be drawn, which needs a mapped window.
        window.present();
    }
    // GTK keeps its own reference to a toplevel window, so it is destroyed explicitly, while the
    // updater that the page was given still exists.
    ~AboutSettingsPage() override { window.destroy(); }

    bool shows(const std::string& text)
    {
        for (auto* label : widgetsOf<Gtk::Label>(*page))
            if (label->get_text().raw() == text && label->is_drawable())
                return true;
        return false;
    }
    // Looks for the title in any label inside the button, however deep. Hidden buttons are found
    // too, so a test can ask whether Download is visible; null means that there is no such button.
    Gtk::Button* button(const std::string& title)
    {
        for (auto* b : widgetsOf<Gtk::Button>(*page))
            for (auto* label : widgetsOf<Gtk::Label>(*b))
                if (label->get_text().raw() == title)
                    return b;
        return nullptr;
    }
    // Activates the button as its key would, and waits for the check it starts to end.
    void checkNow()
    {
        // A GTK button activated this way sends its click only after a short delay, so the status
        // can still be an old result when the wait begins. Asking for at least one change keeps
        // the wait from ending on that.
        int changes = 0;
        auto counting = updater.statusChanged().connect([&] { ++changes; });
        button("Check Now")->activate();
        ASSERT_TRUE(runMainLoopUntil([&] { return changes > 0 && updater.status() != Updater::checkingMessage; }));
        // The slot refers to the local `changes`, so it must not stay connected after this
        // function returns.
        counting.disconnect();
        drainMainLoop(50);
    }

    PageServer server;
    HttpClient http {2};
    Updater updater;
    Gtk::Window window;
    gtk::AboutSettingsView* page = nullptr;
};

} // namespace

TEST_F(AboutSettingsPage, TheUpdateRowFollowsEachCheck)
{
    EXPECT_TRUE(shows("Check for updates"));
    EXPECT_TRUE(shows("—")) << "no page opened yet";
    // The page was given 2, 40 and 0, and the row shows only the first two.
    EXPECT_TRUE(shows("WebKitGTK 2.40"));
    ASSERT_TRUE(button("Check Now"));
    EXPECT_FALSE(button("Download")->get_visible());

    checkNow();
    EXPECT_TRUE(shows("No update feed set."));

    // Nothing is served at this path, so the answer is no feed.
    settings.set("updateFeedURL", server.url("/missing.json"));
    checkNow();
    EXPECT_TRUE(shows("Couldn't reach the update feed."));

    server.serve("/feed.json", PageServer::Response {200, "application/json", R"({"version":"1.9","url":"https://u.example/a"})", {}});
    settings.set("updateFeedURL", server.url("/feed.json"));
    checkNow();
    EXPECT_TRUE(shows("You have the latest version (1.9)."));
    EXPECT_FALSE(button("Download")->get_visible());

    server.serve("/feed.json", PageServer::Response {200, "application/json", R"({"version":"1.10","url":"https://u.example/b"})", {}});
    checkNow();
    EXPECT_TRUE(shows("Vimek 1.10 is ready.")) << "1.10 is newer than 1.9";
    EXPECT_TRUE(button("Download")->get_visible());
    EXPECT_EQ(window.get_default_widget(), button("Download")) << "Return downloads it";
}

} // namespace vimek::test

namespace vimek::test {

TEST_F(AboutSettingsPage, ChoosingAnotherSectionAfterAnUpdateWasFoundLeavesNoDefaultBehind)
{
    server.serve("/feed.json", PageServer::Response {200, "application/json", R"({"version":"2.0","url":"https://u.example/b"})", {}});
    settings.set("updateFeedURL", server.url("/feed.json"));
    checkNow();
    // The test means something only if Download really is the default first, hence the ASSERT.
    ASSERT_EQ(window.get_default_widget(), button("Download"));
    auto* other = Gtk::make_managed<Gtk::Label>("General");
    window.set_child(*other);
    // The window has let go of the page, which it owned, so the helpers must not follow this
    // pointer any more.
    page = nullptr;
    drainMainLoop(100);
    EXPECT_EQ(window.get_default_widget(), nullptr);
    // Does what Return would do in the window. With no default left there is nothing to press, and
    // a reference to the removed button would be used here.
    gtk_widget_activate_default(GTK_WIDGET(other->gobj()));
    drainMainLoop(50);
}

} // namespace vimek::test
