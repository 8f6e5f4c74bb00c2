#include "app/gtk/AppIconTheme.h"

#include "platform/Files.h"
#include "platform/Settings.h"
#include "ui/AppIconStyle.h"
#include "ui/gtk/AppIconFiles.h"

#include <gdkmm/display.h>
#include <glibmm/miscutils.h>
#include <gtkmm/icontheme.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

namespace fs = std::filesystem;

namespace {

// Beside the icons in the user's theme: the style the browser drew there. Its absence means
// the icons there, if any, are not the browser's choice (the run command puts the default
// ones there) and are left alone.
fs::path markerOf(const fs::path& theme) { return theme / ".vimek-app-icon"; }

bool holdsIcon(const fs::path& theme)
{
    std::error_code error;
    for (int size : appIconSizes())
        if (fs::exists(appIconFile(theme, size), error))
            return true;
    return false;
}

// The desktop's icon lookups keep a theme's listing until the theme folder itself changes,
// and trust its cache file over the folders while the cache is newer than the folder.
void tellTheDesktop(const fs::path& theme)
{
    std::error_code error;
    fs::remove(theme / "icon-theme.cache", error);
    fs::last_write_time(theme, fs::file_time_type::clock::now(), error);
}

} // namespace

AppIconThemes sessionIconThemes()
{
    AppIconThemes themes;
    themes.user = fs::path(Glib::get_user_data_dir()) / "icons" / "hicolor";
    for (const auto& dir : Glib::get_system_data_dirs())
        themes.system.push_back(fs::path(dir) / "icons" / "hicolor");
    return themes;
}

Result<void> installAppIconStyle(const std::string& style, const AppIconThemes& themes)
{
    const fs::path marker = markerOf(themes.user);
    std::error_code error;
    if (style != defaultAppIconStyle) {
        // Marked first: icons written without their mark would never be taken away.
        if (auto made = files::ensureDirectory(themes.user); !made)
            return made;
        if (auto marked = files::writeAtomically(marker, style); !marked)
            return marked;
        if (auto written = writeAppIconFiles(themes.user, style); !written)
            return written;
        tellTheDesktop(themes.user);
        return {};
    }
    if (!fs::exists(marker, error))
        return {};
    bool installed = false;
    for (const auto& theme : themes.system)
        installed = installed || holdsIcon(theme);
    if (installed) {
        for (int size : appIconSizes())
            fs::remove(appIconFile(themes.user, size), error);
    } else if (auto written = writeAppIconFiles(themes.user, defaultAppIconStyle); !written) {
        return written;
    }
    if (!fs::remove(marker, error) && error)
        return fail("Couldn't remove " + marker.string() + ": " + error.message());
    tellTheDesktop(themes.user);
    return {};
}

void applyAppIcon(Settings& settings)
{
    const std::string style = settings.stringValue("appIcon", defaultAppIconStyle);
    if (auto done = installAppIconStyle(style, sessionIconThemes()); !done) {
        g_warning("App icon: %s", done.error().message.c_str());
        return;
    }
    // This process's own lookups see the new files at once when the theme reloads; then
    // every window that shows the default icon looks it up again.
    if (auto display = Gdk::Display::get_default()) {
        auto theme = Gtk::IconTheme::get_for_display(display);
        theme->set_search_path(theme->get_search_path());
        Gtk::Window::set_default_icon_name(appIconName);
    }
}

} // namespace vimek::gtk
