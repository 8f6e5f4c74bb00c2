#include "window/gtk/WindowStyles.h"

#include "ui/Theme.h"
#include "ui/gtk/Theme.h"

#include <gdkmm/display.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

#include <string>

namespace vimek::gtk {

namespace {

// Sizes are points; the window tint itself is set per window (RootView), since it follows
// the active space's colour.
constexpr const char* stylesheet = R"CSS(
.vimek-window headerbar {
  background: transparent;
  box-shadow: none;
  border: none;
  min-height: 44px;
  padding: 0 6px;
}
.vimek-window.vimek-dark headerbar { color: rgba(255, 255, 255, 0.88); }
/* A private window draws dark even while the application is light. */
.vimek-window.vimek-dark { color: rgba(255, 255, 255, 0.88); }
.vimek-window.vimek-dark .vimek-column button,
.vimek-window.vimek-dark headerbar button,
.vimek-window.vimek-dark windowcontrols button { color: inherit; }
.vimek-window.vimek-dark headerbar .vimek-address-pill { color: rgba(255, 255, 255, 0.88); }
.vimek-page-card {
  border-radius: 10px;
  box-shadow: 0 0.5px 1.5px rgba(0, 0, 0, 0.1);
}
.vimek-start-page { border-radius: 10px; background-color: white; }
.vimek-dark .vimek-start-page { background-color: rgb(33, 33, 33); }
.vimek-loading-bar { background-color: alpha(@accent_bg_color, 0.7); min-height: 2px; }
.vimek-report-bar { border-radius: 4px; }
.vimek-report-bar-off { background-color: alpha(currentColor, 0.08); }

.vimek-icon-button {
  min-width: 28px; min-height: 28px; padding: 0; border-radius: 7px;
  background: transparent; border: none; box-shadow: none; color: alpha(currentColor, 0.62);
  transition: background-color 120ms ease-out, color 120ms ease-out;
}
.vimek-icon-button:hover { background-color: alpha(currentColor, 0.08); color: inherit; }
.vimek-icon-button:active { -gtk-icon-transform: scale(0.92); }
.vimek-icon-button:disabled { opacity: 0.35; }

.vimek-address-pill {
  min-height: 36px; padding: 0 11px; border-radius: 10px; border: none;
  background-color: rgba(255, 255, 255, 0.55); box-shadow: inset 0 0 0 0.5px rgba(255, 255, 255, 0.5);
  transition: background-color 150ms ease-out;
}
.vimek-address-pill.vimek-compact { min-height: 30px; }
.vimek-address-pill:hover { background-color: rgba(255, 255, 255, 0.78); }
.vimek-dark .vimek-address-pill { background-color: rgba(255, 255, 255, 0.065); box-shadow: inset 0 0 0 0.5px rgba(255, 255, 255, 0.06); }
.vimek-dark .vimek-address-pill.vimek-compact { min-height: 30px; }
.vimek-dark .vimek-address-pill:hover { background-color: rgba(255, 255, 255, 0.10); }
.vimek-address-pill .vimek-site { font-size: 13px; font-weight: 500; }
.vimek-address-pill .vimek-short-url { font-size: 12px; opacity: 0.6; }
.vimek-address-pill .vimek-placeholder { font-size: 13px; opacity: 0.45; }
.vimek-address-pill .vimek-lock { -gtk-icon-size: 10px; opacity: 0.7; }
.vimek-address-pill .vimek-lock.vimek-insecure { color: rgba(255, 59, 48, 0.8); opacity: 1; }

.vimek-link-status {
  font-size: 11px; padding: 4px 8px; border-radius: 6px;
  background-color: alpha(@window_bg_color, 0.92); color: @window_fg_color;
  box-shadow: 0 0 0 0.5px rgba(0, 0, 0, 0.12);
}
.vimek-window-bar { min-height: 38px; }
.vimek-revealed-column {
  border-top-right-radius: 12px; border-bottom-right-radius: 12px;
  box-shadow: 4px 0 24px rgba(0, 0, 0, 0.25);
}

.vimek-toast {
  background-color: rgba(0, 0, 0, 0.82); color: white; border-radius: 999px;
  padding: 8px 14px; box-shadow: 0 4px 10px rgba(0, 0, 0, 0.18);
}
.vimek-toast.vimek-with-action { padding: 6px 6px 6px 14px; }
.vimek-toast label { font-size: 12px; font-weight: 500; color: white; }
.vimek-toast button {
  min-height: 22px; padding: 0 10px; border-radius: 999px; border: none; box-shadow: none;
  background-color: rgba(255, 255, 255, 0.18); color: white; font-size: 12px; font-weight: 600;
}

)CSS";

} // namespace

void installWindowStyles()
{
    static Glib::RefPtr<Gtk::CssProvider> provider;
    if (provider)
        return;
    auto display = Gdk::Display::get_default();
    if (!display)
        return;
    installTheme();
    provider = Gtk::CssProvider::create();
    provider->signal_parsing_error().connect([](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& error) {
        g_warning("Window stylesheet: %s at %s", error.what(), section ? section->to_string().c_str() : "?");
    });
    // The report's bars and the site panel's lit symbols take the browser's own accent.
    std::string accent = themeAccent.css();
    provider->load_from_data(std::string(stylesheet) + ".vimek-report-bar-on { background-color: " + accent
        + "; }\n.vimek-site-panel image.accent { color: " + accent + "; }\n");
    Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

} // namespace vimek::gtk
