// The entry point of the view and engine tests. ctest runs each case in a process of its own,
// many side by side; on one shared X display they would take each other's clipboard,
// keyboard focus and the grab a popover needs to stay open. So every process draws on a
// display of its own, which it brings up before the toolkit starts.
#include "LogWatch.h"
#include "PrivateDisplay.h"
#include "ui/gtk/ClosedWindowPictures.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // A view that logs a CRITICAL or a theme warning fails its test, as it would the
    // end-to-end tests.
    vimek::test::failTestsOnCriticals();
    // Listing the cases draws nothing.
    std::optional<vimek::test::PrivateDisplay> display;
    if (!GTEST_FLAG_GET(list_tests)) {
        display.emplace(1600, 1000);
        if (!display->ok()) {
            std::fprintf(stderr, "no display for the tests: %s\n", display->error().c_str());
            return 1;
        }
        g_setenv("DISPLAY", display->name().c_str(), TRUE);
        g_setenv("GDK_BACKEND", "x11", TRUE);
        g_unsetenv("WAYLAND_DISPLAY");
        display->keepToTheEnd();
        // A window a test closes leaves the next one nothing of its drawing, as in the
        // program: without this, a test that opens a second window now and then sees the
        // first one's pictures in it.
        vimek::gtk::forgetPicturesOfClosedWindows();
    }
    return RUN_ALL_TESTS();
}
