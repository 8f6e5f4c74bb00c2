// Browser windows with real web views under the test display: what the views show, and
// pictures of the window for a person to look at.
#include "WindowViewsFixture.h"

namespace vimek::test {
namespace {

// Theme, layout and folding are set before each window opens, so the window is built with them and
// not changed afterwards.
TEST_F(WindowViews, pictures_of_a_light_a_dark_and_a_private_window)
{
    struct Case {
        const char* name;
        const char* theme;
        Privacy privacy;
        const char* layout;
        bool folded;
    };
    for (auto c : {Case{"window-light", "light", Privacy::Ordinary, "side", false},
             Case{"window-dark", "dark", Privacy::Ordinary, "side", false},
             Case{"window-private", "light", Privacy::Private, "side", false},
             Case{"window-folded-dark", "dark", Privacy::Ordinary, "side", true},
             Case{"window-top-light", "light", Privacy::Ordinary, "top", false},
             Case{"window-top-dark", "dark", Privacy::Ordinary, "top", false}}) {
        SCOPED_TRACE(c.name);
        settings.set("theme", c.theme);
        settings.set("layout", c.layout);
        settings.set("folded", c.folded);
        auto& window = openWindow(c.privacy);
        openTabForURL(window.browser(), server.url("/page"));
        // The toast comes after the load so that the picture holds both the page and the toast.
        ASSERT_TRUE(loaded(window.browser()));
        window.browser().showToast("Pinned. Closing it brings it back to its home page.");
        auto file = picture(window, c.name);
        // A window drawn in one flat colour would compress to far less, so the size is a rough
        // sign that there is something in the picture.
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
        EXPECT_EQ(window.get_title(), c.privacy == Privacy::Private ? "Private" : "Vimek");
        // Clearing the list destroys the window, so the reference is dead from there on. The short
        // run lets the loop deal with the teardown before the next case opens its own window.
        window.close();
        windows.clear();
        runFor(0.1);
    }
    settings.set("layout", "side");
    settings.set("folded", false);
}

// Compares the controls before and after the first tab: without one, back and reload are off and
// the start page is shown.
TEST_F(WindowViews, the_pill_and_buttons_follow_the_current_tab)
{
    auto& window = openWindow(Privacy::Ordinary);
    Browser& b = window.browser();
    EXPECT_EQ(window.pill().shownText(), "Search or enter address");
    EXPECT_FALSE(window.navButtons().back().get_sensitive());
    EXPECT_FALSE(window.navButtons().reload().get_sensitive());
    EXPECT_TRUE(window.root().pageArea().showsStartPage());

    openTabForURL(b, server.url("/page"));
    ASSERT_TRUE(loaded(b));
    // Only the host is shown; the scheme, port and path of the served address are left out.
    EXPECT_EQ(window.pill().shownText(), "127.0.0.1");
    EXPECT_TRUE(window.navButtons().reload().get_sensitive());
    EXPECT_FALSE(window.root().pageArea().showsStartPage());

    // Emitting the signal runs the button's handlers without a pointer event. The model's overlay
    // and the palette widget are both checked, since one could change without the other.
    g_signal_emit_by_name(window.pill().addressButton().gobj(), "clicked");
    ASSERT_TRUE(b.overlay());
    EXPECT_EQ(b.overlay()->mode, PaletteMode::Address);
    EXPECT_TRUE(window.root().palette().get_visible());
}

// Identity is checked by the widget's address: the same view must turn up in the other host, not a
// new view of the same page.
TEST_F(WindowViews, a_page_moves_to_another_window_without_reloading)
{
    auto& first = openWindow(Privacy::Ordinary);
    openTabForURL(first.browser(), server.url("/page"));
    ASSERT_TRUE(loaded(first.browser()));
    Tab* tab = first.browser().activeTab();
    const Gtk::Widget* view = first.root().pageArea().card().host().hosted();
    ASSERT_NE(view, nullptr);
    // Counted after the load has ended, so a reload caused by the move would raise it.
    int hits = server.hits("/page");

    auto& second = openWindow(Privacy::Private);
    gtk::WebHost other(context);
    second.root().pageArea().card().host().show(nullptr);
    // A GTK widget has one parent at a time, so the first host must let go of the view and report
    // that it holds nothing.
    other.show(tab);
    EXPECT_EQ(other.hosted(), view);
    EXPECT_EQ(first.root().pageArea().card().host().hosted(), nullptr);
    // Showing it again where it already is changes nothing.
    other.show(tab);
    EXPECT_EQ(other.hosted(), view);
    // Gives a stray request time to reach the server before the hits are compared.
    drainMainLoop(300);
    EXPECT_EQ(server.hits("/page"), hits);
    EXPECT_EQ(tab->record().title, "Field notes");
}

TEST_F(WindowViews, a_toast_button_runs_once_and_takes_the_toast_away)
{
    auto& window = openWindow(Privacy::Ordinary);
    Browser& b = window.browser();
    auto& toast = window.root().toast();
    EXPECT_FALSE(toast.get_visible());

    b.showToast("Saved");
    // The loop is not run between the model call and this check, so the widget has to follow the
    // model at once.
    EXPECT_TRUE(toast.get_visible());
    EXPECT_FALSE(toast.button().get_visible());
    // Without a button, clicks pass through to the page.
    EXPECT_FALSE(toast.get_can_target());

    int runs = 0;
    b.showToastWithAction("Closed 3 tabs", "Undo", [&] { ++runs; });
    EXPECT_EQ(toast.text(), "Closed 3 tabs");
    ASSERT_TRUE(toast.button().get_visible());
    EXPECT_EQ(toast.button().get_label(), "Undo");
    // One click must do both things: run the action once and hide the toast.
    g_signal_emit_by_name(toast.button().gobj(), "clicked");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(toast.get_visible());
}

} // namespace
} // namespace vimek::test
