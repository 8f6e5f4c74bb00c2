// A copied password on the display's real clipboard: marked for clipboard managers, and
// taken off again after its time unless something else was copied meanwhile.
#include "MainLoop.h"
#include "app/gtk/DisplayClipboard.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtest/gtest.h>

using namespace vimek;

namespace {

std::optional<std::string> clipboardText()
{
    GdkClipboard* clipboard = gdk_display_get_clipboard(gdk_display_get_default());
    std::optional<std::string> text;
    bool done = false;
    gdk_clipboard_read_text_async(clipboard, nullptr, [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<std::pair<std::optional<std::string>*, bool*>*>(data);
        if (char* t = gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), result, nullptr)) {
            *out->first = t;
            g_free(t);
        }
        *out->second = true;
        delete out;
    }, new std::pair<std::optional<std::string>*, bool*>(&text, &done));
    test::pumpMainLoopUntil([&] { return done; });
    return text;
}

bool offers(const char* mimeType)
{
    GdkClipboard* clipboard = gdk_display_get_clipboard(gdk_display_get_default());
    return gdk_content_formats_contain_mime_type(gdk_clipboard_get_formats(clipboard), mimeType);
}

class SecretClipboard : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gtk_init();
        Gtk::init_gtkmm_internals();
    }
    gtk::DisplayClipboard clipboard;
};

} // namespace

// The display's clipboard is shared with other tests running at the same time, so the
// checks look at whether this process still holds its own content, not at the text alone.
TEST_F(SecretClipboard, APasswordIsMarkedAndClearedWhenItsTimeIsUpButALaterCopyStays)
{
    GdkClipboard* display = gdk_display_get_clipboard(gdk_display_get_default());
    clipboard.secretLifetime = 0.3;
    clipboard.setSecretText("hunter2 ü");
    EXPECT_TRUE(offers("x-kde-passwordManagerHint"));
    EXPECT_EQ(clipboardText(), std::optional<std::string>("hunter2 ü"));
    test::drainMainLoop(600);
    EXPECT_EQ(gdk_clipboard_get_content(display), nullptr) << "the password is gone";

    clipboard.setSecretText("hunter2");
    clipboard.setText("an address");
    EXPECT_FALSE(offers("x-kde-passwordManagerHint"));
    GdkContentProvider* later = gdk_clipboard_get_content(display);
    ASSERT_NE(later, nullptr);
    test::drainMainLoop(600);
    EXPECT_EQ(gdk_clipboard_get_content(display), later) << "what was copied after the password stays";
}
