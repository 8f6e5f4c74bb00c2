#include "GtkTestSupport.h"

#include "ui/gtk/Theme.h"

#include <gtkmm/label.h>
#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

void preferDark(bool dark)
{
    Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = dark;
    test::runFor(0.02);
}

} // namespace

TEST(ThemeFollowing, a_closed_window_that_the_toolkit_still_holds_is_left_alone_as_the_scheme_flips)
{
    test::ensureGtk();
    bool before = Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().get_value();
    auto open = std::make_unique<Gtk::Window>();
    auto* content = Gtk::make_managed<Gtk::Label>("a window that stays");
    open->set_child(*content);
    themed(*open);
    auto closed = std::make_unique<Gtk::Window>();
    closed->set_child(*Gtk::make_managed<Gtk::Label>("a panel that is closed"));
    themed(*closed);
    open->present();
    closed->present();
    test::runFor(0.05);

    // The window's owner lets it go while the toolkit still holds its object a moment
    // longer (a frame in flight, the accessibility tree): the object outlives its wrapper.
    GObject* lingering = G_OBJECT(g_object_ref(closed->gobj()));
    closed.reset();
    for (int i = 0; i < 6; ++i)
        preferDark(i % 2 == 0);
    g_object_unref(lingering);

    preferDark(true);
    EXPECT_TRUE(open->has_css_class("vimek-dark"));
    preferDark(false);
    EXPECT_TRUE(open->has_css_class("vimek-light"));
    EXPECT_FALSE(open->has_css_class("vimek-dark"));
    preferDark(before);
}
