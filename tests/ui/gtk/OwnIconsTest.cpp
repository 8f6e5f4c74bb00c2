#include "GtkTestSupport.h"

#include "ui/gtk/OwnIcons.h"

#include <gdkmm/display.h>
#include <gtkmm/application.h>
#include <gtkmm/icontheme.h>
#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

// The browser's application start adds the icon folder of its resources to the display's
// theme and reads the theme. Naming that folder again afterwards made the theme read
// everything anew, so the first window looked up and drew every icon a second time, one
// frame after its first.
TEST(OwnIcons, the_applications_own_icon_folder_is_read_once_and_its_icons_are_found)
{
    test::ensureGtk();
    registerOwnIcons();
    auto app = Gtk::Application::create("org.vimek.Browser", Gio::Application::Flags::NON_UNIQUE);
    ASSERT_TRUE(app->register_application());

    auto theme = Gtk::IconTheme::get_for_display(Gdk::Display::get_default());
    ASSERT_TRUE(theme->has_icon("vimek-sliders-symbolic"));
    int readings = 0;
    theme->signal_changed().connect([&] { ++readings; });

    addOwnIcons();
    test::runFor(0.3);
    EXPECT_EQ(readings, 0);
    EXPECT_TRUE(theme->has_icon("vimek-sliders-symbolic"));
}

// Views shown without the application (the Library's previews, these tests) still find the
// browser's own icons.
TEST(OwnIcons, a_display_without_the_application_gets_the_own_icons_added)
{
    test::ensureGtk();
    auto theme = Gtk::IconTheme::get_for_display(Gdk::Display::get_default());
    addOwnIcons();
    EXPECT_TRUE(theme->has_icon("vimek-sliders-symbolic"));
}
