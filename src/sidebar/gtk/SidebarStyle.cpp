/*
 * Holds the sidebar's look as one CSS text and hands it to GTK through installSidebarStyle().
 * Widgets take part by class name: PinTile::update() adds and removes selected, hover and away,
 * NowPlayingCard does the same with vimek-hover, and the rules here turn those names into colours
 * and sizes. Names are matched as plain text, so renaming a class on one side alone raises no
 * error; the rule just stops applying. Surfaces tinted with currentColor follow the scheme by
 * themselves, whereas each white surface has a second rule under .vimek-dark with a much weaker
 * white.
 */
#include "sidebar/gtk/SidebarStyle.h"

#include "ui/gtk/StyleSheets.h"

namespace vimek {

namespace {

// Colours are the theme's current foreground at an opacity, so the one sheet serves the
// light and the dark scheme alike; selected surfaces are white at the scheme's strength.
// A selected tab row draws its surface itself, in the window's material.
constexpr const char* css = R"CSS(
.vimek-column { padding-top: 0; }
/* A list draws its text in the desktop theme's view colour, which stays dark on a light
   desktop in a private window's dark column: the column's own colour goes through. */
list.vimek-tab-list, listview.vimek-tab-list { color: inherit; }
list.vimek-tab-list { background: none; }
list.vimek-tab-list > row { padding-top: 0; padding-bottom: 0; min-height: 0; }
list.vimek-tab-list > row:not(:last-child) { margin-bottom: 1px; }
list.vimek-tab-list > row { background-color: transparent; }
list.vimek-tab-list > row:selected { color: inherit; }
listview.vimek-tab-list { background: none; }
listview.vimek-tab-list > row { padding: 0; min-height: 0; margin-bottom: 1px; }
listview.vimek-tab-list > row, listview.vimek-tab-list > row:selected { background-color: transparent; color: inherit; }
/* GTK's theme gives the flat buttons of a selected list row the text colour of its blue
   selection, white. A tab list's selected row keeps the column's light surface instead, so
   the current tab's close, mute and back buttons would be drawn white on white: they take
   the row's colour, as they do on any other row. */
list.vimek-tab-list > row:selected button.vimek-row-button,
listview.vimek-tab-list > row:selected button.vimek-row-button { color: inherit; }
.vimek-tab-row { border-radius: 8px; padding: 0; }
.vimek-tab-row > .vimek-row-content { padding-left: 10px; padding-right: 5px; }
.vimek-tab-row.folded > .vimek-row-content { padding-left: 0; padding-right: 0; }
.vimek-tab-row.hover { background-color: alpha(white, 0.4); }
.vimek-tab-row .vimek-row-title { font-size: 13px; }
.vimek-tab-row .asleep { opacity: 0.6; }
.vimek-tab-row .vimek-capture { color: #e5484d; font-size: 7px; }
button.vimek-row-button { min-width: 20px; min-height: 20px; padding: 0; border-radius: 6px; opacity: 0.7; }
button.vimek-press:active { opacity: 0.7; }
.vimek-archive-title { font-size: 14px; font-weight: 600; }
.vimek-archive-section { font-size: 10px; font-weight: 600; opacity: 0.45; }
.vimek-archive-row { min-height: 36px; padding: 0 6px; border-radius: 7px; }
.vimek-archive-row:hover { background-color: alpha(currentColor, 0.07); }
.vimek-archive-name { font-size: 12.5px; }
.vimek-archive-detail { font-size: 10.5px; opacity: 0.6; }
.vimek-archive-empty { font-size: 12.5px; font-weight: 500; }
.vimek-now-playing {
  border-radius: 10px; padding: 0 9px; background-color: alpha(white, 0.6);
  box-shadow: inset 0 0 0 1px alpha(currentColor, 0.06);
}
.vimek-now-playing.vimek-hover { background-color: alpha(white, 0.85); }
.vimek-now-playing.folded { padding: 0; }
.vimek-dark .vimek-now-playing { background-color: alpha(white, 0.08); }
.vimek-dark .vimek-now-playing.vimek-hover { background-color: alpha(white, 0.12); }
.vimek-now-playing-title { font-size: 12px; font-weight: 500; }
.vimek-now-playing-host { font-size: 10.5px; opacity: 0.6; }
.vimek-now-playing-button { min-width: 22px; min-height: 24px; padding: 0; }
.vimek-pin-tile { border-radius: 10px; background-color: alpha(white, 0.42); }
.vimek-pin-tile.hover { background-color: alpha(white, 0.72); }
.vimek-pin-tile.selected { background-color: white; border: 1px solid alpha(currentColor, 0.08);
  box-shadow: 0 1px 4px alpha(black, 0.1); }
.vimek-tile-badge { font-size: 7px; opacity: 0.7; }
.vimek-tile-badge.away { color: #8a6bff; font-size: 6px; opacity: 0.8; }
.vimek-folder-header { padding-left: 10px; padding-right: 8px; border-radius: 8px; }
.vimek-folder-name { font-size: 13px; font-weight: 500; }
button.vimek-feed-entry { padding: 0; min-height: 28px; border-radius: 8px; }
.vimek-feed-title { font-size: 12.5px; opacity: 0.85; }
.vimek-today-divider .vimek-divider-line { background-color: alpha(currentColor, 0.1); min-height: 1px; }
button.vimek-clear { min-height: 20px; padding: 0 7px; border-radius: 999px; font-size: 11px; font-weight: 500;
  opacity: 0.55; }
button.vimek-clear:hover { background-color: alpha(currentColor, 0.08); opacity: 1; }
button.vimek-new-tab { border-radius: 8px; padding: 0; opacity: 0.7; }
button.vimek-new-tab:hover { background-color: alpha(currentColor, 0.05); opacity: 1; }
button.vimek-space-button { min-width: 28px; min-height: 28px; padding: 0; border-radius: 8px; opacity: 0.7; }
button.vimek-space-button:hover { background-color: alpha(currentColor, 0.07); opacity: 1; }
button.vimek-space-button.selected { background-color: alpha(white, 0.8); box-shadow: 0 0.5px 1.5px alpha(black, 0.08);
  opacity: 1; }
button.vimek-icon-button { min-width: 28px; min-height: 28px; padding: 0; border-radius: 8px; }
.vimek-space-sheet { padding: 10px; border-radius: 12px; box-shadow: 0 2px 6px alpha(black, 0.1); }
.vimek-sheet-caption { font-size: 10px; font-weight: 500; opacity: 0.5; }
button.vimek-swatch { padding: 0; min-width: 20px; min-height: 20px; border-radius: 999px; }
button.vimek-icon-cell { min-width: 30px; min-height: 26px; padding: 0; border-radius: 6px; }
button.vimek-icon-cell.selected { background-color: alpha(currentColor, 0.1); }
.vimek-chip { border-radius: 8px; padding-left: 9px; padding-right: 4px; }
.vimek-chip.hover { background-color: alpha(white, 0.4); }
.vimek-chip.selected { background-color: white; box-shadow: 0 1px 3px alpha(black, 0.08); }
.vimek-chip .asleep { opacity: 0.6; }
.vimek-chip { transition: background-color 120ms ease-out, box-shadow 120ms ease-out; }
.vimek-chip .vimek-chip-title { font-size: 12.5px; }
button.vimek-chip-close { min-width: 18px; min-height: 18px; padding: 0; border-radius: 6px; opacity: 0.7; }
.vimek-strip-folder > button { border-radius: 8px; padding: 0 8px; font-size: 12.5px; }
.vimek-strip-folder > button.selected { background-color: white; box-shadow: 0 1px 3px alpha(black, 0.08); }
.vimek-strip { min-height: 44px; }
popover.vimek-sheet-popover > contents { padding: 0; background: none; box-shadow: none; border: none; }
.drop-hover { box-shadow: inset 0 0 0 2px alpha(#8a6bff, 0.6); border-radius: 8px; }
.vimek-dark .vimek-tab-row.hover, .vimek-dark .vimek-chip.hover { background-color: alpha(white, 0.06); }
.vimek-dark .vimek-chip.selected { background-color: alpha(white, 0.12); }
.vimek-dark .vimek-strip-folder > button.selected { background-color: alpha(white, 0.12); }
.vimek-dark .vimek-pin-tile { background-color: alpha(white, 0.045); }
.vimek-dark .vimek-pin-tile.hover { background-color: alpha(white, 0.09); }
.vimek-dark .vimek-pin-tile.selected { background-color: alpha(white, 0.16); }
.vimek-dark button.vimek-space-button.selected { background-color: alpha(white, 0.16); }
)CSS";

} // namespace

// A new state on a white surface needs a dark rule of its own in the sheet. The rule for
// .vimek-dark .vimek-pin-tile counts two classes, as does .vimek-pin-tile.hover, and on a tie the
// later rule wins, so in the dark the resting tile's 0.045 white would also replace the hovered
// tile's 0.72 and hovering would change no colour. The three-class rule .vimek-dark
// .vimek-pin-tile.hover outweighs both and gives 0.09. The selected tile and the now-playing
// card's hover have dark rules for the same reason.
void installSidebarStyle()
{
    // GTK weighs a provider's priority before the detail of its selectors, so at one above the
    // application level (600 + 1 = 601) these rules win over the desktop theme's, at 200, and over
    // sheets at the plain application level, however specific those are. That lets the rules for a
    // selected row replace the theme's selection colours with the column's own. A user's own style
    // sheet, at 800, still comes out on top. The text is a string constant that lasts as long as
    // the program, so the pointer passed here stays valid after the call.
    gtk::installStyleSheet("sidebar", css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

} // namespace vimek
