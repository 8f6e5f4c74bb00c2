/*
 * Gives the window views their look through two layers of CSS. installWindowStyles joins a fixed
 * sheet with a few rules built from the accent colour and installs them one step above GTK's
 * application priority, while showPageRadius keeps a provider of its own one step higher, holding
 * a single corner rule. GTK lets the higher priority win whatever the selectors, so that rule
 * replaces the fixed sheet's 10px corners in whichever order the two functions run. Views are tied
 * to the rules by class name alone: ToastView adds vimek-toast and vimek-with-action, for
 * instance, so a class renamed on one side must be renamed on the other.
 */
#include "window/gtk/WindowStyles.h"

#include "ui/Theme.h"
#include "ui/gtk/StyleSheets.h"
#include "ui/gtk/Theme.h"

#include <gdkmm/display.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

#include <algorithm>
#include <cmath>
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
/* "Not secure" in red that reads at 4.5:1 on the site panel's plate in every window. */
.vimek-site-insecure { color: #c01c28; }
.vimek-dark .vimek-site-insecure { color: #ff8a80; }
.vimek-page-card {
  border-radius: 10px;
  box-shadow: 0 0.5px 1.5px rgba(0, 0, 0, 0.1);
}
.vimek-focus-ring { border-radius: 10px; box-shadow: inset 0 0 0 1.5px rgba(138, 107, 255, 0.55); }
.vimek-pane-close {
  min-width: 22px; min-height: 22px; padding: 0; border-radius: 999px; border: none;
  box-shadow: 0 1px 3px rgba(0, 0, 0, 0.15);
}
.vimek-drop-zone {
  border-radius: 12px; border: 1.2px dashed rgba(138, 107, 255, 0.3);
  background-color: rgba(138, 107, 255, 0.05);
  transition: background-color 250ms ease-out, border-color 250ms ease-out;
}
.vimek-drop-zone.vimek-active {
  border: 2px solid rgba(138, 107, 255, 0.8); background-color: rgba(138, 107, 255, 0.16);
}
.vimek-drop-zone .vimek-drop-label {
  color: rgb(138, 107, 255); font-size: 13px; font-weight: 600; min-height: 34px; padding: 0 14px;
  border-radius: 999px;
}
.vimek-qr-sheet { background-color: rgba(0, 0, 0, 0.3); }
.vimek-qr-card {
  padding: 26px; border-radius: 18px;
  box-shadow: 0 10px 30px rgba(0, 0, 0, 0.3);
}
.vimek-qr-code { border-radius: 14px; }
.vimek-qr-hint { font-size: 13px; font-weight: 500; }
.vimek-qr-address { font-size: 11px; opacity: 0.6; }
.vimek-start-page { border-radius: 10px; background-color: white; }
.vimek-dark .vimek-start-page { background-color: rgb(33, 33, 33); }
/* The start page's buttons are drawn bare, so their text takes the page's colour, not the
   desktop theme's button text (dark on a light desktop, even in a private window). */
.vimek-start-page button { color: @vimek_light_text; }
.vimek-dark .vimek-start-page button { color: @vimek_dark_text; }
.vimek-private .vimek-start-page button { color: @vimek_private_text; }
.vimek-start-space-icon { color: alpha(currentColor, 0.6); }
.vimek-start-space-name { font-family: serif; font-size: 30px; font-weight: 600; }
.vimek-start-search { padding: 0; border-radius: 16px; background: none; box-shadow: 0 4px 12px rgba(0, 0, 0, 0.06); }
.vimek-start-search-text { font-size: 14px; color: alpha(currentColor, 0.6); }
.vimek-start-search-key { font-size: 11px; font-weight: 600; color: alpha(currentColor, 0.4); }
.vimek-start-section-title { font-size: 12px; font-weight: 500; color: alpha(currentColor, 0.6); }
/* Four tiles of 118 px and their gaps fill a section: the theme's padding around each cell
   would leave room for three. */
.vimek-start-grid > flowboxchild { padding: 0; }
.vimek-start-tile { padding: 0; background: none; }
.vimek-start-tile-icon { border-radius: 12px; background-color: alpha(currentColor, 0.05); }
.vimek-start-tile:hover .vimek-start-tile-icon { background-color: alpha(currentColor, 0.09); }
.vimek-start-tile-letter { font-size: 15px; font-weight: 600; }
.vimek-start-tile-title { font-size: 11.5px; color: alpha(currentColor, 0.6); }
.vimek-start-recent { min-height: 32px; padding: 0 10px; border-radius: 8px; background: none; }
.vimek-start-recent:hover { background-color: alpha(currentColor, 0.06); }
.vimek-start-recent-title { font-size: 12.5px; }
.vimek-start-recent-host { font-size: 11.5px; color: alpha(currentColor, 0.4); }
.vimek-start-recent-date { font-size: 11px; color: alpha(currentColor, 0.4); }
.vimek-start-link {
  min-height: 26px; padding: 0 10px; border-radius: 999px; background-color: alpha(currentColor, 0.05);
}
.vimek-start-link-title { font-size: 12px; }
.vimek-start-card {
  padding: 14px; border-radius: 12px; background-color: alpha(currentColor, 0.04);
  box-shadow: inset 0 0 0 1px alpha(currentColor, 0.06);
}
.vimek-start-card:hover { background-color: alpha(currentColor, 0.07); }
.vimek-start-card-title { font-size: 13px; font-weight: 600; }
.vimek-start-card-sub { font-size: 11.5px; color: alpha(currentColor, 0.6); }
.vimek-start-hint { font-size: 11.5px; color: alpha(currentColor, 0.4); }
.vimek-bookmarks-bar { min-height: 26px; }
.vimek-bookmarks-bar-hint { font-size: 11.5px; color: alpha(currentColor, 0.4); }
.vimek-bookmark-link, .vimek-bookmark-folder > button {
  min-height: 24px; padding: 0 8px; font-size: 12px; border-radius: 6px; background: none; box-shadow: none;
}
.vimek-bookmark-folder > button { padding: 0 6px; }
.vimek-bookmark-link:hover, .vimek-bookmark-folder > button:hover { background-color: alpha(currentColor, 0.07); }
.vimek-loading-bar { background-color: @vimek_accent; min-height: 2px; }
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
  min-height: 36px; padding: 0 3px 0 0; border-radius: 10px; border: none;
  background-color: rgba(255, 255, 255, 0.55); box-shadow: inset 0 0 0 0.5px rgba(255, 255, 255, 0.5);
  transition: background-color 150ms ease-out;
}
.vimek-address-pill.vimek-compact { min-height: 30px; }
.vimek-address-pill .vimek-address-button {
  min-height: 0; padding: 0 8px 0 11px; border: none; background: none; box-shadow: none;
}
.vimek-address-pill .vimek-pill-tools .vimek-icon-button { min-width: 24px; min-height: 24px; padding: 0; }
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
  box-shadow: 0 0 0 0.5px rgba(0, 0, 0, 0.12), 0 2px 6px rgba(0, 0, 0, 0.12);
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
.vimek-find-bar {
  min-height: 36px; padding: 0 12px; border-radius: 10px;
  box-shadow: 0 4px 10px rgba(0, 0, 0, 0.18), 0 0 0 0.5px rgba(0, 0, 0, 0.12);
}
.vimek-find-bar entry { background: transparent; box-shadow: none; min-height: 26px; }
.vimek-find-count { font-size: 11px; color: alpha(currentColor, 0.6); }
.vimek-find-count.vimek-find-miss { color: rgb(255, 59, 48); }
.vimek-crash-card { border-radius: 10px; }
.vimek-crash-title { font-size: 17px; font-weight: 600; }
.vimek-crash-card label.dim-label { font-size: 13px; }
.vimek-peek-backdrop { background-color: rgba(0, 0, 0, 0.28); }
.vimek-peek-card {
  border-radius: 12px; box-shadow: 0 12px 40px rgba(0, 0, 0, 0.35);
}
.vimek-peek-header { padding: 0 12px; }
.vimek-peek-site { font-size: 12px; font-weight: 500; }
.vimek-capture-card {
  padding: 12px; border-radius: 14px;
  box-shadow: 0 6px 18px rgba(0, 0, 0, 0.22), 0 0 0 1px alpha(currentColor, 0.08);
}
.vimek-capture-thumb { border-radius: 8px; box-shadow: 0 0 0 1px alpha(currentColor, 0.12); }
.vimek-capture-copied { font-size: 12.5px; font-weight: 600; }
.vimek-capture-size { font-size: 11px; }
.vimek-responsive-toolbar { padding: 0 14px; }
.vimek-responsive-stage { background-color: rgba(128, 128, 128, 0.12); }
.vimek-responsive-device { box-shadow: 0 6px 14px rgba(0, 0, 0, 0.25); }
.vimek-responsive-device.vimek-rounded { border-radius: 18px; }
.vimek-toast.vimek-with-action { padding: 6px 6px 6px 14px; }
.vimek-toast label { font-size: 12px; font-weight: 500; color: white; }
.vimek-toast button {
  min-height: 22px; padding: 0 10px; border-radius: 999px; border: none; box-shadow: none;
  background-color: rgba(255, 255, 255, 0.18); color: white; font-size: 12px; font-weight: 600;
}

)CSS";

} // namespace

// Builds the sheet in two parts because the fixed text is a compile-time constant, while the
// accent is read from the theme when this runs. The fixed part also uses @vimek_accent and the
// @vimek text colours without defining them, so another style provider has to supply those names.
void installWindowStyles()
{
    // The report's bars and the site panel's lit symbols take the browser's own accent.
    std::string accent = themeAccent.css();
    // The accent rules must stay behind the fixed text. ".vimek-icon-button.vimek-bookmarked" and
    // ".vimek-icon-button:hover" are equally specific and both set the colour, so the later one
    // wins: this order keeps a bookmarked button in the accent under the pointer, where the other
    // order would turn it back to the inherited colour.
    installStyleSheet("window",
        std::string(stylesheet) + ".vimek-report-bar-on { background-color: " + accent
            + "; }\n.vimek-site-panel image.accent { color: " + accent + "; }\n.vimek-start-page image.vimek-accent { color: "
            + accent + "; }\n.vimek-icon-button.vimek-bookmarked { color: " + accent + "; }\n",
        GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

// Turns the radius into the text of one CSS rule, compares that with the text loaded last, and
// reloads the provider only when they differ. No widget is touched: GTK restyles whatever carries
// the classes, so windows opened later get the same corners too. Like other GTK calls, it belongs
// on the main thread, and the statics below have no lock.
void showPageRadius(double radius)
{
    // Kept between calls so that one provider is refilled each time, instead of a new one being
    // stacked on the display for each change of radius.
    static Glib::RefPtr<Gtk::CssProvider> provider;
    static std::string shown;
    auto display = Gdk::Display::get_default();
    // Leaves before anything is stored, so a call made without a display does not count as shown,
    // and the same radius is still loaded once there is one.
    if (!display)
        return;
    // Must come before the clamp, which would hand a NaN straight through because each comparison
    // with it is false. Infinity also ends up as 10 here, not as 18; 10 is the radius the fixed
    // sheet gives the same elements.
    if (!std::isfinite(radius))
        radius = 10;
    // Finite values beyond the ends move to the nearest one: -3 gives 0 and 25 gives 18.
    radius = std::clamp(radius, 0.0, 18.0);
    // Written with a full stop whatever the user's locale: CSS reads no decimal comma.
    char number[G_ASCII_DTOSTR_BUF_SIZE];
    // Two decimals are kept, so 12.5 becomes "12.50". After the clamp the longest result is five
    // characters, such as "18.00", well within the buffer.
    g_ascii_formatd(number, sizeof number, "%.2f", radius);
    // The focus ring is matched only inside a page card, so one drawn elsewhere keeps the fixed
    // sheet's 10px. Inside a card the ring and the card take the same radius and their corners
    // line up.
    const std::string css = ".vimek-page-card, .vimek-page-card .vimek-focus-ring, .vimek-start-page { border-radius: "
        + std::string(number) + "px; }\n";
    // Comparing the finished text rather than the number means changes lost in rounding cost
    // nothing: 12.501 and 12.504 both read "12.50", and the second call ends here without a
    // restyle.
    if (css == shown)
        return;
    if (!provider) {
        provider = Gtk::CssProvider::create();
        // Set up ahead of the load below, since GTK signals parsing errors while it loads and a
        // handler connected afterwards would miss them.
        reportParsingErrors(provider, "page corner");
        // Done once, when the provider is made. The + 2 has to stay above the + 1 used in
        // installWindowStyles: at equal priority the outcome would depend on which sheet was added
        // last.
        Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
    }
    shown = css;
    // Loading replaces what the provider held before, so old radius rules do not pile up, and
    // widgets already on the screen follow without the provider being added again.
    provider->load_from_data(css);
}

} // namespace vimek::gtk
