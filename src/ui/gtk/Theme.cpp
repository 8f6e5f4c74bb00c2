#include "ui/gtk/Theme.h"

#include "ui/ThemeStylesheet.h"
#include "ui/gtk/StyleSheets.h"

#include <gdkmm/display.h>
#include <gdkmm/frameclock.h>
#include <glibmm/main.h>
#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>

#include <algorithm>
#include <cctype>

namespace vimek::gtk {

namespace {

void applySchemeClass(Gtk::Widget& root, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    if (dark) {
        root.remove_css_class("vimek-light");
        root.add_css_class("vimek-dark");
    } else {
        root.remove_css_class("vimek-dark");
        root.add_css_class("vimek-light");
    }
}

// The connections by which a themed root follows the desktop's scheme.
struct Following {
    sigc::connection dark;
    sigc::connection name;
    ~Following()
    {
        dark.disconnect();
        name.disconnect();
    }
};

constexpr const char* followingKey = "vimek-scheme-following";

} // namespace

void installTheme()
{
    // Above the desktop theme, below what the user's own gtk.css says.
    installStyleSheet(themeStyleSheetName, themeStylesheet(), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

ColorScheme desktopScheme()
{
    auto settings = Gtk::Settings::get_default();
    if (!settings)
        return ColorScheme::Light;
    if (settings->property_gtk_application_prefer_dark_theme().get_value())
        return ColorScheme::Dark;
    std::string name = settings->property_gtk_theme_name().get_value();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("dark") != std::string::npos ? ColorScheme::Dark : ColorScheme::Light;
}

void themed(Gtk::Widget& root, SchemeChoice scheme)
{
    installTheme();
    root.add_css_class("vimek-themed");
    // A root themed again (its window's theme setting changed) stops following the desktop
    // first; the connections also go with the toolkit's object, whose C++ wrapper may outlive
    // it (a window destroyed while its member is still in place).
    g_object_set_data(G_OBJECT(root.gobj()), followingKey, nullptr);
    switch (scheme) {
    case SchemeChoice::Light:
        applySchemeClass(root, ColorScheme::Light);
        return;
    case SchemeChoice::Dark:
        applySchemeClass(root, ColorScheme::Dark);
        return;
    case SchemeChoice::Desktop:
        break;
    }
    applySchemeClass(root, desktopScheme());
    if (auto settings = Gtk::Settings::get_default()) {
        auto follow = [&root] { applySchemeClass(root, desktopScheme()); };
        auto* following = new Following;
        following->dark = settings->property_gtk_application_prefer_dark_theme().signal_changed().connect(follow);
        following->name = settings->property_gtk_theme_name().signal_changed().connect(follow);
        g_object_set_data_full(G_OBJECT(root.gobj()), followingKey, following,
            [](gpointer data) { delete static_cast<Following*>(data); });
    }
}

ColorScheme schemeOf(const Gtk::Widget& widget)
{
    for (auto* w = &widget; w; w = w->get_parent()) {
        if (w->has_css_class("vimek-dark"))
            return ColorScheme::Dark;
        if (w->has_css_class("vimek-light"))
            return ColorScheme::Light;
    }
    return desktopScheme();
}

MotionPreference motionPreference()
{
    auto settings = Gtk::Settings::get_default();
    if (settings && !settings->property_gtk_enable_animations().get_value())
        return MotionPreference::Reduced;
    return MotionPreference::Full;
}

Gdk::RGBA toRgba(const Color& color)
{
    Gdk::RGBA rgba;
    rgba.set_rgba(color.red, color.green, color.blue, color.alpha);
    return rgba;
}

double frameTime(const Gtk::Widget& widget)
{
    if (auto clock = const_cast<Gtk::Widget&>(widget).get_frame_clock())
        return static_cast<double>(clock->get_frame_time()) / 1e6;
    return static_cast<double>(g_get_monotonic_time()) / 1e6;
}

} // namespace vimek::gtk
