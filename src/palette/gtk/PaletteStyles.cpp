/*
 * Holds the palette's style sheet as one string and hands it to the shared installer under the
 * name "palette". The class names tie it to the widgets that add them, so a rename has to be made
 * on both sides.
 */
#include "palette/gtk/PaletteStyles.h"

#include "ui/gtk/StyleSheets.h"

namespace vimek::gtk {

namespace {

// Order counts here: the rule clearing `:selected` and `:hover` has the same specificity as the
// `.vimek-palette-selected` rule, which wins by coming later. Thus only the row the state selected
// is highlighted. The ghost and the field share 16px so that the suffix lines up with the typed
// text. Tints based on `currentColor` follow light and dark themes, and the two plate colours are
// used here but not defined here.
constexpr const char* stylesheet = R"CSS(
.vimek-palette-dim { background-color: rgba(0, 0, 0, 0.18); }
.vimek-palette {
  border-radius: 16px;
  box-shadow: 0 16px 40px rgba(0, 0, 0, 0.28), 0 0 0 0.5px rgba(0, 0, 0, 0.15);
}
.vimek-palette-field { min-height: 54px; padding: 0 18px; }
.vimek-palette-field entry { font-size: 16px; background: none; box-shadow: none; outline: none; padding: 0; }
.vimek-palette-ghost { font-size: 16px; opacity: 0.45; }
.vimek-palette-chip {
  font-size: 12px; font-weight: 600; padding: 3px 8px; border-radius: 6px;
  background-color: alpha(currentColor, 0.08);
}
.vimek-palette separator { opacity: 0.5; }
.vimek-palette-rows { background: none; padding: 6px; }
.vimek-palette-rows > row { min-height: 38px; padding: 0 12px; border-radius: 8px; background: none; }
.vimek-palette-rows > row:selected, .vimek-palette-rows > row:hover { background: none; color: inherit; }
.vimek-palette-rows > row.vimek-palette-selected { background-color: alpha(currentColor, 0.08); }
.vimek-palette-group {
  font-size: 10px; font-weight: 600; letter-spacing: 0.6px; opacity: 0.5; padding: 10px 12px 4px 12px;
}
.vimek-palette-sub { font-size: 12px; opacity: 0.5; }
.vimek-palette-keys {
  font-size: 11px; font-weight: 500; opacity: 0.7; padding: 2px 6px; border-radius: 5px;
  background-color: alpha(currentColor, 0.06);
}
.vimek-palette-accent { color: #8A6BFF; }
.vimek-palette-hints { min-height: 30px; padding: 0 16px; font-size: 11px; opacity: 0.5; }
window.vimek-quick { background: none; box-shadow: none; }
window.vimek-quick .vimek-palette { margin: 12px; }
window.vimek-quick.vimek-opaque { background-color: @vimek_light_plate; }
window.vimek-quick.vimek-opaque .vimek-palette {
  margin: 0; border-radius: 0; box-shadow: inset 0 0 0 1px rgba(0, 0, 0, 0.15);
}
window.vimek-quick.vimek-opaque.vimek-dark { background-color: @vimek_dark_plate; }
window.vimek-quick.vimek-opaque.vimek-dark .vimek-palette { box-shadow: inset 0 0 0 1px rgba(255, 255, 255, 0.12); }
window.vimek-quick .vimek-palette-field { min-height: 56px; }
window.vimek-quick .vimek-palette-field entry { font-size: 18px; }
)CSS";

} // namespace

void installPaletteStyles()
{
    // One step above the usual application priority, so these rules win over application sheets
    // installed at that level, whatever their specificity.
    installStyleSheet("palette", stylesheet, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

} // namespace vimek::gtk
