#include "ui/gtk/Theme.h"

#include "ui/ThemeStylesheet.h"
#include "ui/gtk/OwnIcons.h"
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

void applySchemeClass(GtkWidget* root, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    gtk_widget_remove_css_class(root, dark ? "vimek-light" : "vimek-dark");
    gtk_widget_add_css_class(root, dark ? "vimek-dark" : "vimek-light");
}

void followDesktop(GtkSettings*, GParamSpec*, gpointer root)
{
    applySchemeClass(GTK_WIDGET(root), desktopScheme());
}

} // namespace

void installTheme()
{
    // Every card, row and list of the settings asks for the theme as it is made; writing
    // out the stylesheet's text costs more than making the widget itself, so it is written
    // only while the theme is not yet in place.
    const auto& installed = installedStyleSheets();
    const bool inPlace = std::any_of(installed.begin(), installed.end(),
        [](const InstalledStyleSheet& sheet) { return sheet.name == themeStyleSheetName; });
    // Above the desktop theme, below what the user's own gtk.css says.
    if (!inPlace)
        installStyleSheet(themeStyleSheetName, themeStylesheet(), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    addOwnIcons();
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
    // first. The handlers hold the toolkit's object, never its C++ wrapper, and go when that
    // object is disposed: the toolkit may keep a closed window's object after its wrapper
    // was deleted, and a wrapper may outlive a window that was destroyed.
    GtkSettings* settings = gtk_settings_get_default();
    if (settings)
        g_signal_handlers_disconnect_by_func(settings, reinterpret_cast<gpointer>(&followDesktop), root.gobj());
    switch (scheme) {
    case SchemeChoice::Light:
        applySchemeClass(root.gobj(), ColorScheme::Light);
        return;
    case SchemeChoice::Dark:
        applySchemeClass(root.gobj(), ColorScheme::Dark);
        return;
    case SchemeChoice::Desktop:
        break;
    }
    applySchemeClass(root.gobj(), desktopScheme());
    if (settings) {
        for (const char* signal : {"notify::gtk-application-prefer-dark-theme", "notify::gtk-theme-name"})
            g_signal_connect_object(settings, signal, G_CALLBACK(followDesktop), root.gobj(), static_cast<GConnectFlags>(0));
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
