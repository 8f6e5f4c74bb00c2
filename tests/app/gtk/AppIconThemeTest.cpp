// The app icon choice as the desktop reads it: the hicolor themes of a private data folder,
// looked up through the toolkit's own icon theme by the windows' icon name.
#include "TempDir.h"
#include "app/gtk/AppIconTheme.h"
#include "ui/Color.h"
#include "ui/gtk/AppIconFiles.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace vimek;
using namespace vimek::gtk;
namespace fs = std::filesystem;

namespace {

// A user's data folder and a system one that holds the installed icon.
class AppIconThemeTest : public ::testing::Test {
protected:
    AppIconThemeTest()
    {
        gtk_init();
        // The system's theme names its folders, as the desktop's hicolor package does.
        fs::create_directories(system);
        std::ofstream index(system / "index.theme");
        index << "[Icon Theme]\nName=Hicolor\nDirectories=";
        for (int size : appIconSizes())
            index << size << "x" << size << "/apps,";
        index << "\n";
        for (int size : appIconSizes())
            index << "\n[" << size << "x" << size << "/apps]\nSize=" << size << "\nContext=Applications\nType=Threshold\n";
        index.close();
        EXPECT_TRUE(writeAppIconFiles(system, "iridescent"));
    }

    // The file the toolkit draws the icon `name` from at 512 pixels, the user's data folder
    // searched first as in a session; empty when no theme has it.
    fs::path lookedUp(const std::string& name) const
    {
        GtkIconTheme* theme = gtk_icon_theme_new();
        const std::string userIcons = user.parent_path().string(), systemIcons = system.parent_path().string();
        const char* path[] = {userIcons.c_str(), systemIcons.c_str(), nullptr};
        gtk_icon_theme_set_search_path(theme, path);
        gtk_icon_theme_set_theme_name(theme, "hicolor");
        fs::path found;
        if (gtk_icon_theme_has_icon(theme, name.c_str())) {
            GtkIconPaintable* icon = gtk_icon_theme_lookup_icon(theme, name.c_str(), nullptr, 512, 1, GTK_TEXT_DIR_NONE,
                GtkIconLookupFlags(0));
            if (GFile* file = gtk_icon_paintable_get_file(icon)) {
                if (char* p = g_file_get_path(file)) {
                    found = p;
                    g_free(p);
                }
                g_object_unref(file);
            }
            g_object_unref(icon);
        }
        g_object_unref(theme);
        return found;
    }

    // The colour near the top of the plate, above the mark, of a 512-pixel icon file.
    static Color plateOf(const fs::path& file)
    {
        GdkTexture* texture = gdk_texture_new_from_filename(file.c_str(), nullptr);
        if (!texture)
            return {0, 0, 0, 0};
        const int width = gdk_texture_get_width(texture);
        std::vector<guchar> data(static_cast<size_t>(width) * gdk_texture_get_height(texture) * 4);
        gdk_texture_download(texture, data.data(), static_cast<gsize>(width) * 4);
        g_object_unref(texture);
        const auto* p = &data[(static_cast<size_t>(80) * width + 256) * 4];
        const double a = p[3] / 255.0;
        return a == 0 ? Color{0, 0, 0, 0} : Color{p[2] / 255.0 / a, p[1] / 255.0 / a, p[0] / 255.0 / a, a};
    }

    // The icon names the user's theme holds at 512 pixels.
    std::vector<std::string> userIcons() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(user / "512x512" / "apps", error))
            names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir root;
    fs::path user = root / "user/icons/hicolor";
    fs::path system = root / "system/icons/hicolor";
};

} // namespace

TEST_F(AppIconThemeTest, a_chosen_icon_is_found_over_the_installed_one)
{
    ASSERT_EQ(lookedUp(appIconName), appIconFile(system, 512));
    auto icon = installAppIconStyle("cobalt", user);
    ASSERT_TRUE(icon) << icon.error().message;
    EXPECT_TRUE(icon->changed);
    EXPECT_EQ(icon->name, "org.vimek.Browser-cobalt");
    EXPECT_EQ(lookedUp(icon->name), appIconFile(user, 512, icon->name));
    const Color plate = plateOf(lookedUp(icon->name));
    EXPECT_GT(plate.alpha, 0.99);
    EXPECT_GT(plate.blue, plate.red + 0.3) << "the cobalt plate is blue";
    for (int size : appIconSizes())
        EXPECT_TRUE(fs::exists(appIconFile(user, size, icon->name))) << size;
    // The installed icon is left as it is.
    EXPECT_EQ(lookedUp(appIconName), appIconFile(system, 512));
}

TEST_F(AppIconThemeTest, each_choice_takes_the_last_away_and_the_default_leaves_none)
{
    // The run command's copy of the installed icon in the user's theme stays throughout.
    ASSERT_TRUE(writeAppIconFiles(user, "iridescent"));
    ASSERT_TRUE(installAppIconStyle("cobalt", user));
    ASSERT_TRUE(installAppIconStyle("pearl", user));
    EXPECT_EQ(userIcons(), (std::vector<std::string>{"org.vimek.Browser", "org.vimek.Browser-pearl"}));
    auto icon = installAppIconStyle("iridescent", user);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name, appIconName);
    EXPECT_TRUE(icon->changed) << "the pearl files were taken away";
    EXPECT_EQ(userIcons(), (std::vector<std::string>{"org.vimek.Browser"}));
    icon = installAppIconStyle("iridescent", user, IconDrawing::IfMissing);
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->changed) << "the default style with nothing to take away changes nothing";
}

TEST_F(AppIconThemeTest, an_unknown_style_shows_the_installed_icon_and_writes_nothing)
{
    for (const char* style : {"a-later-style", "../../../.bashrc", ""}) {
        auto icon = installAppIconStyle(style, user);
        ASSERT_TRUE(icon) << style;
        EXPECT_EQ(icon->name, appIconName) << style;
        EXPECT_FALSE(icon->changed) << style;
    }
    EXPECT_FALSE(fs::exists(root / "user"));
}

TEST_F(AppIconThemeTest, at_launch_only_a_lost_icon_is_drawn_again)
{
    ASSERT_TRUE(installAppIconStyle("cobalt", user));
    const fs::path small = appIconFile(user, 16, "org.vimek.Browser-cobalt");
    const auto drawn = fs::last_write_time(small);
    auto kept = installAppIconStyle("cobalt", user, IconDrawing::IfMissing);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->changed);
    EXPECT_EQ(fs::last_write_time(small), drawn) << "an icon in place is not drawn again";
    fs::remove_all(user);
    auto redrawn = installAppIconStyle("cobalt", user, IconDrawing::IfMissing);
    ASSERT_TRUE(redrawn);
    EXPECT_TRUE(redrawn->changed);
    EXPECT_EQ(lookedUp("org.vimek.Browser-cobalt"), appIconFile(user, 512, "org.vimek.Browser-cobalt"));
}

TEST_F(AppIconThemeTest, a_theme_folder_that_cannot_be_written_fails)
{
    fs::create_directories(user.parent_path());
    std::ofstream(user) << "a file where the theme folder goes";
    auto done = installAppIconStyle("cobalt", user);
    ASSERT_FALSE(done);
    EXPECT_NE(done.error().message.find(user.string()), std::string::npos) << done.error().message;
}
