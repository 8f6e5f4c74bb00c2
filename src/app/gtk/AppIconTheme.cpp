#include "app/gtk/AppIconTheme.h"

#include "platform/Settings.h"
#include "ui/AppIconStyle.h"
#include "ui/gtk/AppIconFiles.h"

#include <gdkmm/display.h>
#include <glibmm/miscutils.h>
#include <gtkmm/icontheme.h>
#include <gtkmm/window.h>

#include <algorithm>

namespace vimek::gtk {

namespace fs = std::filesystem;

namespace {

bool knownStyle(const std::string& style)
{
    const auto& styles = appIconStyles();
    return std::any_of(styles.begin(), styles.end(), [&](const AppIconStyle& s) { return s.id == style; });
}

bool drawnAtEverySize(const fs::path& theme, const std::string& name)
{
    std::error_code error;
    for (int size : appIconSizes())
        if (!fs::exists(appIconFile(theme, size, name), error))
            return false;
    return true;
}

} // namespace

std::string appIconNameFor(const std::string& style)
{
    // Only a listed id names a file: the stored text is never part of a path.
    if (style == defaultAppIconStyle || !knownStyle(style))
        return appIconName;
    return std::string(appIconName) + "-" + style;
}

Result<InstalledAppIcon> installAppIconStyle(const std::string& style, const fs::path& theme, IconDrawing drawing)
{
    const std::string name = appIconNameFor(style);
    bool changed = false;
    if (name != appIconName && (drawing == IconDrawing::Always || !drawnAtEverySize(theme, name))) {
        if (auto written = writeAppIconFiles(theme, style, name); !written)
            return std::unexpected(written.error());
        changed = true;
    }
    std::error_code error;
    for (const auto& other : appIconStyles()) {
        const std::string otherName = appIconNameFor(other.id);
        if (otherName == name || otherName == appIconName)
            continue;
        for (int size : appIconSizes())
            changed = fs::remove(appIconFile(theme, size, otherName), error) || changed;
    }
    // The desktop's lookups keep a theme's listing until the theme folder itself changes.
    if (changed)
        fs::last_write_time(theme, fs::file_time_type::clock::now(), error);
    return InstalledAppIcon{name, changed};
}

fs::path userIconTheme() { return fs::path(Glib::get_user_data_dir()) / "icons" / "hicolor"; }

void applyAppIcon(Settings& settings, IconDrawing drawing)
{
    const std::string style = settings.stringValue("appIcon", defaultAppIconStyle);
    auto icon = installAppIconStyle(style, userIconTheme(), drawing);
    if (!icon) {
        g_warning("App icon: %s", icon.error().message.c_str());
        return;
    }
    // The theme reads its folders again, so the files just drawn are found at once. Only
    // then: asking for its folders waits for the theme's first reading, which is still
    // going on at launch, and reading them again holds back every icon of the first window.
    if (auto display = Gdk::Display::get_default(); display && icon->changed) {
        auto theme = Gtk::IconTheme::get_for_display(display);
        theme->set_search_path(theme->get_search_path());
    }
    Gtk::Window::set_default_icon_name(icon->name);
}

} // namespace vimek::gtk
