/*
 * Writes the style sheet of the settings pages as one string of CSS. Sizes, fonts and spacing come
 * first and apply in either scheme; then settingsSchemeRules runs once for light and once for dark
 * and adds the colours, each rule scoped to that scheme's class. Many rules overlap on purpose, so
 * the result depends on how specific each selector is: a shortened selector can lose to a base
 * rule or to the toolkit's theme.
 */
#include "ui/SettingsStylesheet.h"

#include "ui/Theme.h"

#include <sstream>

namespace vimek {

namespace {

void settingsSchemeRules(std::ostringstream& css, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    // The scope is joined with a space, so the class has to sit on an ancestor of the styled
    // widget, not on the widget itself.
    const std::string scope = dark ? ".vimek-dark" : ".vimek-light";
    const Color primary = primaryLabel(scheme);
    const Color background = dark ? Color::grey(0.12) : Color{0.965, 0.962, 0.955};
    css << scope << " .vimek-settings { background-color: " << background.css() << "; color: " << primary.css()
        << "; }\n";
    // Buttons and entries are named one by one because the theme may give them a text colour of
    // their own, which would beat the inherited one.
    css << scope << " .vimek-settings button.vimek-settings-section-row, " << scope
        << " .vimek-settings .vimek-settings-search entry, " << scope << " .vimek-settings button.flat, " << scope
        << " .vimek-settings .vimek-choice-button { color: "
        << primary.css() << "; caret-color: " << primary.css() << "; }\n";
    // Pages and cards carry the text colour themselves: a page shown outside the settings
    // shell (its own window, a picture of it) would otherwise take the toolkit's.
    css << scope << " .vimek-settings-card, " << scope << " .vimek-settings-title, " << scope
        << " .vimek-settings-section-title, " << scope << " .vimek-settings-card entry, " << scope
        << " .vimek-settings-card dropdown button { color: " << primary.css() << "; caret-color: " << primary.css()
        << "; }\n";
    css << scope << " .vimek-settings-divider { background-color: " << primary.opacity(dark ? 0.1 : 0.08).css()
        << "; }\n";
    // The border is an inset shadow, which takes no room in the layout. The rule stays open here
    // so that the light scheme can append a second shadow.
    css << scope << " .vimek-settings-card { background-color: " << Color::grey(1, dark ? 0.05 : 1).css()
        << "; box-shadow: inset 0 0 0 1px " << primary.opacity(dark ? 0.08 : 0.06).css();
    if (!dark)
        css << ", 0 1px 2px " << Color::grey(0, 0.035).css();
    css << "; }\n";
    // A card drawn in pieces, one per row of a long list: each piece carries the card's
    // surface and its share of the border, the first piece the top and the last the bottom.
    const std::string border = primary.opacity(dark ? 0.08 : 0.06).css();
    // The positive offset draws the left edge and the negative one the right edge.
    const std::string sides = "inset 1px 0 0 0 " + border + ", inset -1px 0 0 0 " + border;
    css << scope << " .vimek-settings-card-piece { color: " << primary.css() << "; background-color: "
        << Color::grey(1, dark ? 0.05 : 1).css() << "; box-shadow: " << sides << "; }\n";
    // A later box-shadow replaces the earlier one instead of adding to it, so the sides are
    // repeated along with the top line.
    css << scope << " .vimek-settings-card-piece.vimek-card-top { box-shadow: " << sides << ", inset 0 1px 0 0 " << border
        << "; }\n";
    css << scope << " .vimek-settings-card-piece.vimek-card-bottom { box-shadow: " << sides << ", inset 0 -1px 0 0 "
        << border << "; }\n";
    // A card of a single row carries both classes. Without this rule the bottom rule would win
    // over the top one and the upper line would be lost.
    css << scope << " .vimek-settings-card-piece.vimek-card-top.vimek-card-bottom { box-shadow: inset 0 0 0 1px "
        << border << "; }\n";
    css << scope << " .vimek-settings-card-piece separator { background-color: "
        << primary.opacity(dark ? 0.1 : 0.08).css() << "; }\n";
    css << scope << " .vimek-settings-card separator { background-color: " << primary.opacity(dark ? 0.1 : 0.08).css()
        << "; }\n";
    // The scope makes this more specific than the base row rule, whose background and shadow are
    // both "none".
    css << scope << " button.vimek-settings-section-row.vimek-selected { background-color: "
        << Color::grey(1, dark ? 0.09 : 1).css() << "; box-shadow: 0 0.5px 1.5px " << Color::grey(0, 0.06).css()
        << "; }\n";
    // This wins over the plain image rule after it because it names one more class.
    css << scope << " .vimek-settings-section-row.vimek-selected image { color: " << themeAccent.css() << "; }\n";
    css << scope << " .vimek-settings-section-row image { color: " << secondaryLabel(scheme).css() << "; }\n";
    css << scope << " .vimek-settings-row-hint, " << scope << " .vimek-settings-section-note { color: "
        << secondaryLabel(scheme).css() << "; }\n";
    css << scope << " .vimek-settings-result.vimek-success { color: " << (dark ? Color{0.35, 0.82, 0.45} : Color{0.1, 0.55, 0.2}).css()
        << "; }\n";
    css << scope << " .vimek-settings-result.vimek-error { color: " << systemRed(scheme).css() << "; }\n";
}

} // namespace

std::string settingsStylesheet()
{
    std::ostringstream css;
    css << ".vimek-settings-title { font-family: serif; font-size: 22px; font-weight: 600; }\n";
    // The opacity comes on top of the faint colour set for each scheme, so this line is weaker
    // than a card's separators.
    css << ".vimek-settings-divider { min-width: 1px; opacity: 0.6; }\n";
    // Strips the button's own look, so that an unselected row is bare and the scheme rules can
    // mark the selected one.
    css << "button.vimek-settings-section-row { background: none; border: none; box-shadow: none; outline: none;"
        << " min-height: 32px; padding: 0 10px; border-radius: 8px; font-weight: 400; }\n";
    css << "button.vimek-settings-section-row label { font-size: 13px; font-weight: 400; }\n";
    css << "button.vimek-settings-section-row.vimek-selected label { font-weight: 500; }\n";
    css << ".vimek-settings-section-row image { -gtk-icon-size: 12.5px; min-width: 18px; }\n";
    css << ".vimek-settings-search image { -gtk-icon-size: 11px; }\n";
    // The entry gives up its own frame, height and padding, leaving the surrounding search box to
    // define the shape.
    css << ".vimek-settings-search entry { background: none; border: none; box-shadow: none; outline: none; min-height: 0; padding: 0; }\n";
    css << ".vimek-settings-search text { font-size: 13px; }\n";
    css << ".vimek-settings-section-title { font-family: serif; font-size: 19px; font-weight: 500; }\n";
    css << ".vimek-settings-section-note { font-size: 12px; }\n";
    css << ".vimek-settings-card { border-radius: 12px; }\n";
    // Only the outer corners of the end pieces are rounded, with the same 12px as a whole card;
    // the two radii must stay equal for both kinds to look alike.
    css << ".vimek-settings-card-piece.vimek-card-top { border-top-left-radius: 12px; border-top-right-radius: 12px; }\n";
    css << ".vimek-settings-card-piece.vimek-card-bottom { border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }\n";
    // A page drawn as a list keeps the page's own background; its rows are not chosen.
    css << "listview.vimek-settings-lines, listview.vimek-settings-lines > row, listview.vimek-settings-lines > row:hover"
        << " { background: none; padding: 0; }\n";
    css << ".vimek-settings-row { min-height: 50px; padding: 11px 0; }\n";
    css << ".vimek-settings-row-title { font-size: 13px; font-weight: 500; }\n";
    css << ".vimek-settings-row-hint { font-size: 11.5px; }\n";
    css << ".vimek-settings-result { font-size: 12px; }\n";
    // The bookmark tree's titles are edited in place, drawn as plain text until focused.
    // The tree is a list view, whose rows the theme styles too: the selectors name both.
    css << ".vimek-bookmark-tree-row entry, listview.vimek-bookmark-tree > row .vimek-bookmark-tree-row entry "
           "{ border: none; outline: none; box-shadow: none; background: none; min-height: 26px; }\n";
    css << "listview.vimek-bookmark-tree > row { background: none; }\n";
    // Both selectors are needed again: the list view form above is more specific than the short
    // focus form, so its "box-shadow: none" would otherwise hide the ring. Being inset, the ring
    // does not move the text when focus arrives.
    css << ".vimek-bookmark-tree-row entry:focus-within, listview.vimek-bookmark-tree > row .vimek-bookmark-tree-row "
           "entry:focus-within { box-shadow: inset 0 0 0 1px " << themeAccent.opacity(0.5).css()
        << "; }\n";
    css << ".vimek-bookmark-tree-row .vimek-bookmark-folder-title { font-weight: 600; }\n";
    css << ".vimek-bookmark-tree-row .vimek-bookmark-host { font-size: 11px; }\n";
    // Both schemes are always written, so switching between them takes only a change of class, not
    // a new style sheet.
    settingsSchemeRules(css, ColorScheme::Light);
    settingsSchemeRules(css, ColorScheme::Dark);
    return css.str();
}

} // namespace vimek
