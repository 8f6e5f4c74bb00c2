/*
 * Builds the kit's stylesheet as one string of GTK CSS, from the look and metric values that the
 * widgets' own headers provide. Shape, size and type are written once under classes shared by both
 * schemes, and the colours are then written twice, under `.vimek-light` and `.vimek-dark`. A
 * themed widget therefore needs `.vimek-themed` and one scheme class above it to be fully styled.
 * The small helpers turn numbers and shadows into CSS text, and the rule writers append to a
 * single stream. Order matters throughout, since the later of two equally specific rules wins.
 */
#include "ui/ThemeStylesheet.h"

#include "ui/ButtonLook.h"
#include "ui/FieldLook.h"
#include "ui/NamedColors.h"
#include "ui/SegmentedLook.h"
#include "ui/SettingsStylesheet.h"
#include "ui/SwitchLook.h"

#include <sstream>

namespace vimek {

namespace {

std::string px(double value)
{
    return cssNumber(value) + "px";
}

// CSS wants the offsets before the blur, while the struct holds the blur first. A shadow of blur
// 1.5 and offset 0, 1 becomes "0px 1px 1.5px" and its colour.
std::string shadowCss(const Shadow& shadow)
{
    return px(shadow.dx) + " " + px(shadow.dy) + " " + px(shadow.blur) + " " + shadow.color.css();
}

// No offset and no blur, only spread, which makes an even line just inside the edge. Being a
// shadow it takes no room in the layout, so a border can change width on focus without moving the
// content, and it follows the rounded corners.
std::string insetLine(double width, const Color& color)
{
    return "inset 0 0 0 " + px(width) + " " + color.css();
}

// Buttons that take the kit's capsule: any button in a themed view that did not ask for
// another look. Window controls and GTK's flat buttons (popover rows, icon buttons) keep
// their own.
const char* plainButtons = "button:not(.flat):not(.vimek-chromeless):not(.titlebutton):not(.image-button)"
                           ":not(.close):not(.minimize):not(.maximize)";
// An entry opts out of all the field rules with this one class.
const char* plainFields = "entry:not(.vimek-chromeless)";

// Writes the colours of the four button variants for one scheme; the shape comes from the shared
// rules in `themeStylesheet`.
void buttonRules(std::ostringstream& css, const std::string& scope, ColorScheme scheme)
{
    struct Variant {
        const char* classes;
        ButtonEmphasis emphasis;
        ButtonTone tone;
    };
    // The order is part of the result. The first row has no class and so matches the other
    // variants' buttons too. Its hover rule is exactly as specific as the resting rule of
    // `.vimek-destructive`, and the later one wins; each variant then sets its own hover. The row
    // with both classes comes last for the same reason.
    const Variant variants[] = {
        {"", ButtonEmphasis::Plain, ButtonTone::Normal},
        {".vimek-destructive", ButtonEmphasis::Plain, ButtonTone::Destructive},
        {".vimek-prominent", ButtonEmphasis::Prominent, ButtonTone::Normal},
        {".vimek-prominent.vimek-destructive", ButtonEmphasis::Prominent, ButtonTone::Destructive},
    };
    for (const auto& variant : variants) {
        const auto look = buttonLook(variant.emphasis, variant.tone, scheme);
        // The variant's class is joined without a space, so it must sit on the button itself,
        // while the scheme class must sit on a widget above it.
        const std::string selector = scope + " " + plainButtons + variant.classes;
        std::string shadows;
        // Border and shadow are both optional and share the one `box-shadow` property, so they are
        // joined into a list. The border goes first, because the first shadow is painted on top.
        if (look.border)
            shadows = insetLine(1, *look.border);
        if (look.shadow)
            shadows += (shadows.empty() ? "" : ", ") + shadowCss(*look.shadow);
        // Writing "none" when both are missing keeps the declaration valid and clears the shadow
        // of the plain variant, which also matches this button.
        css << selector << " { color: " << look.label.css() << "; background-color: " << look.fill.css()
            << "; box-shadow: " << (shadows.empty() ? "none" : shadows) << "; }\n";
        css << selector << ":hover { background-color: " << look.hoverFill.css() << "; }\n";
        // The label is coloured directly as well. The plain variant's rule hits the label node
        // itself and would beat a colour merely inherited from a destructive or prominent button.
        css << selector << " label { color: " << look.label.css() << "; }\n";
    }
    // An outline's offset is measured to its inner edge, so taking the width off the reach puts
    // the outer edge at the full reach: a reach of 5 and a width of 2 would give an offset of 3.
    css << scope << " " << plainButtons << ":focus-visible { outline: " << px(focusRingWidth) << " solid "
        << themeAccent.opacity(0.7).css() << "; outline-offset: " << px(focusRingReach - focusRingWidth) << "; }\n";
}

// Writes a field's colours for one scheme. Surfaces that look like a field share the resting and
// hover rules; the focus, text and placeholder rules are for entries only.
void fieldRules(std::ostringstream& css, const std::string& scope, ColorScheme scheme)
{
    const auto rest = fieldLook(scheme, FieldFocus::Unfocused, FieldHover::Resting);
    const auto hover = fieldLook(scheme, FieldFocus::Unfocused, FieldHover::Hovered);
    const auto focus = fieldLook(scheme, FieldFocus::Focused, FieldHover::Resting);
    const std::string fields = scope + " " + plainFields;
    const std::string surfaces = fields + ", " + scope + " .vimek-field-surface";
    css << surfaces << " { background-color: " << rest.fill.css() << "; box-shadow: "
        << insetLine(rest.borderWidth, rest.border) << ", " << shadowCss(rest.shadow) << "; }\n";
    // Hover changes the fill alone; border and shadow stay as the resting rule set them.
    css << fields << ":hover, " << scope << " .vimek-field-surface:hover { background-color: "
        << hover.fill.css() << "; }\n";
    // `box-shadow` is replaced as a whole, so the drop shadow is written again beside the focus
    // border or it would vanish on focus. In GTK 4 the keyboard focus lies on the text node inside
    // the entry, which is why this asks for focus within. The fill is left alone, so a focused
    // field still answers to hover.
    css << fields << ":focus-within { box-shadow: " << insetLine(focus.borderWidth, focus.border) << ", "
        << shadowCss(focus.shadow) << "; }\n";
    css << fields << " { color: " << primaryLabel(scheme).css() << "; caret-color: " << primaryLabel(scheme).css()
        << "; }\n";
    css << fields << " text placeholder { color: " << tertiaryLabel(scheme).css() << "; }\n";
}

// Writes everything that differs between the schemes, and runs once for each. Most selectors have
// a space after the scheme class and match widgets below it; the panel's gradient has none, so
// there both classes must be on the same widget.
void schemeRules(std::ostringstream& css, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    const std::string scope = dark ? ".vimek-dark" : ".vimek-light";
    const Color label = primaryLabel(scheme);
    const Color secondary = secondaryLabel(scheme);
    buttonRules(css, scope, scheme);
    fieldRules(css, scope, scheme);

    // Segmented control titles; the background and indicator are drawn by the widget.
    css << scope << " .vimek-segment label { color: " << secondary.css() << "; }\n";
    // One class more than the rule above, so the selected title wins whatever the order.
    css << scope << " .vimek-segment.vimek-selected label { color: " << label.css() << "; }\n";
    css << scope << " .vimek-secondary { color: " << secondary.css() << "; }\n";
    css << scope << " .vimek-tertiary { color: " << tertiaryLabel(scheme).css() << "; }\n";
    css << scope << " .vimek-choice .vimek-chevron { color: " << secondary.css() << "; }\n";
    css << scope << " .vimek-choice-menu button.flat.vimek-selected { color: " << label.css() << "; }\n";
    // A slider's unfilled track stands out from the card at 3:1, and its knob is light, so
    // where it sits and how far it could go both show in a dark window.
    if (dark) {
        css << scope << " scale > trough { background-color: " << label.opacity(0.36).css() << "; }\n";
        css << scope << " scale > trough > highlight { background-color: " << themeAccent.css() << "; }\n";
        // The theme's own image has to go, as it would be painted over the background colour.
        css << scope << " scale > trough > slider { background-image: none; background-color: " << Color::grey(0.93).css()
            << "; border-color: transparent; box-shadow: 0 1px 2px " << Color::grey(0, 0.4).css() << "; }\n";
    }

    // Dialog card. GTK cannot blur what lies behind a widget, so the material is opaque:
    // a see-through card without the blur would show the page's text crisply through
    // its fields.
    const Color material = dark ? Color{0.157, 0.157, 0.165} : Color{0.965, 0.965, 0.97};
    // The shadows are listed from the top down: a light line along the upper edge, a hairline all
    // round, a tight shadow at the base and a wide one for depth. The accent wash fades out at
    // half the card's height, over the opaque material.
    css << scope << " .vimek-dialog-card { background-color: " << material.css()
        << "; background-image: linear-gradient(to bottom, " << themeAccent.opacity(dark ? 0.08 : 0.05).css()
        << ", transparent 50%); box-shadow: inset 0 1px 0 " << Color::grey(1, dark ? 0.16 : 0.8).css() << ", "
        << insetLine(0.5, label.opacity(dark ? 0.16 : 0.09)) << ", 0 0.5px 1px " << Color::grey(0, 0.1).css()
        << ", 0 16px 34px " << Color::grey(0, dark ? 0.5 : 0.22).css() << "; }\n";
    css << scope << " .vimek-dialog-card .vimek-dialog-message { color: " << secondary.css() << "; }\n";
    css << scope << " .vimek-dialog-card checkbutton label { color: " << secondary.css() << "; }\n";
    // Colours only; the tile's size and corners are in the shared dialog rules.
    css << scope << " .vimek-dialog-image-tile { background-color: " << Color::grey(1, dark ? 0.1 : 1).css()
        << "; box-shadow: " << insetLine(0.5, label.opacity(0.1)) << ", 0 1px 2px " << Color::grey(0, 0.08).css()
        << "; }\n";
    // Spread without blur makes a solid 2px ring outside the badge, which sets it apart from what
    // it overlaps.
    css << scope << " .vimek-dialog-badge { box-shadow: 0 0 0 2px "
        << (dark ? Color::grey(0.2) : Color::grey(1)).css() << "; }\n";

    // Panel chrome.
    // The panel's gradient belongs to the window, so that it runs under the title bar too.
    css << scope << ".vimek-panel { background-image: linear-gradient(to bottom, "
        << themeAccent.opacity(dark ? 0.1 : 0.06).css() << ", transparent 120px); }\n";
    css << scope << " .vimek-panel-divider { background-color: " << label.opacity(dark ? 0.1 : 0.07).css()
        << "; }\n";
    css << scope << " .vimek-panel-subtitle { color: " << secondary.css() << "; }\n";

    // Application icon tiles.
    css << scope << " .vimek-icon-tile.vimek-selected .vimek-icon-tile-frame { box-shadow: "
        << insetLine(2, themeAccent) << "; }\n";
    css << scope << " .vimek-icon-tile .vimek-icon-tile-name { color: " << secondary.css() << "; }\n";
    css << scope << " .vimek-icon-tile.vimek-selected .vimek-icon-tile-name { color: " << label.css() << "; }\n";

    // About card.
    css << scope << " .vimek-about { background-color: " << windowBackground(scheme).css()
        << "; background-image: radial-gradient(circle 260px at 50% 10%, "
        << themeAccent.opacity(dark ? 0.22 : 0.14).css() << ", transparent); color: " << label.css() << "; }\n";
    css << scope << " .vimek-about .vimek-secondary { color: " << secondary.css() << "; }\n";
}

} // namespace

// Puts the whole sheet together: named colours, shared shapes, the two schemes, then the settings
// page. The text is built anew on each call and depends on no state of this code.
std::string themeStylesheet()
{
    std::ostringstream css;
    // The named colours come first: every other sheet of the browser's may use them.
    css << namedColorsStylesheet();
    const auto regular = buttonMetrics(ControlSize::Regular);
    const auto small = buttonMetrics(ControlSize::Small);
    const auto large = buttonMetrics(ControlSize::Large);
    const std::string buttons = std::string(".vimek-themed ") + plainButtons;

    // Shape and size of the capsule button; colours follow per scheme.
    css << buttons << " { background-image: none; border: none; border-radius: 9999px; outline: 0 solid transparent;"
        << " min-height: " << px(regular.height) << "; min-width: 0; padding: 0 " << px(regular.padding)
        << "; font-size: " << px(regular.fontSize) << "; font-weight: 500; text-shadow: none; -gtk-icon-shadow: none;"
        << " transition: background-color 120ms ease-out, transform 120ms ease-out, opacity 120ms ease-out; }\n";
    // The size is set on the label itself as well as on the button, so each size variant below has
    // to do the same; a label with its own rule does not inherit the button's new size.
    css << buttons << " label { font-size: " << px(regular.fontSize) << "; font-weight: 500; }\n";
    // The size class sits on the button itself and makes the selector more specific than the
    // regular one, so only what differs is written again.
    for (const auto& [cls, metrics] : {std::pair{".vimek-small", small}, std::pair{".vimek-large", large}}) {
        css << buttons << cls << " { min-height: " << px(metrics.height) << "; padding: 0 " << px(metrics.padding)
            << "; font-size: " << px(metrics.fontSize) << "; }\n";
        css << buttons << cls << " label { font-size: " << px(metrics.fontSize) << "; }\n";
    }
    css << buttons << ":active { transform: scale(" << cssNumber(buttonPressedScale) << "); opacity: "
        << cssNumber(buttonPressedOpacity) << "; }\n";
    // As specific as the pressed rule and written after it, so its opacity wins if both states
    // apply.
    css << buttons << ":disabled { opacity: " << cssNumber(disabledOpacity) << "; }\n";
    // For buttons that are only their content: the frame and minimum size go, and the press
    // feedback is all that remains.
    css << ".vimek-themed button.vimek-press { background: none; border: none; box-shadow: none; padding: 0;"
        << " min-height: 0; min-width: 0; transition: transform 100ms ease-out, opacity 100ms ease-out; }\n";
    css << ".vimek-themed button.vimek-press:active { transform: scale(" << cssNumber(pressStyleScale)
        << "); opacity: " << cssNumber(pressStyleOpacity) << "; }\n";

    // Text fields and the surfaces that look like them.
    const std::string fields = std::string(".vimek-themed ") + plainFields;
    css << fields << " { border: none; outline: none; background-image: none; border-radius: " << px(fieldRadius)
        << "; min-height: " << px(controlHeight(ControlSize::Regular)) << "; padding: 0 " << px(fieldPadding)
        << "; font-size: " << px(fieldFontSize) << "; transition: box-shadow 120ms ease-out; }\n";
    // Fields take their heights from `controlHeight`: 24 small, 30 regular, 36 large. Only the
    // height changes; the font size and padding stay regular.
    css << fields << ".vimek-small { min-height: " << px(controlHeight(ControlSize::Small)) << "; }\n";
    css << fields << ".vimek-large { min-height: " << px(controlHeight(ControlSize::Large)) << "; }\n";
    css << ".vimek-themed .vimek-field-surface { border: none; border-radius: " << px(fieldRadius) << "; }\n";
    css << ".vimek-themed .vimek-choice-button { background-image: none; border: none; outline: none; min-height: "
        << px(30) << "; padding: 0 " << px(fieldPadding) << "; font-size: " << px(13) << "; font-weight: 400; }\n";
    css << ".vimek-themed .vimek-choice-button .vimek-chevron { -gtk-icon-size: 9px; }\n";

    // Switch and segmented control: drawn by their widgets; only the focus ring is styled.
    css << ".vimek-themed .vimek-switch:focus-visible { outline: " << px(focusRingWidth) << " solid "
        << themeAccent.opacity(0.7).css() << "; outline-offset: 1.5px; border-radius: 9999px; }\n";
    // Room for one segment plus the padding above and below it, from the same constants the
    // widget's look provides.
    css << ".vimek-themed .vimek-segmented { min-height: " << px(SegmentedLook::segmentHeight + 2 * SegmentedLook::padding)
        << "; }\n";
    css << ".vimek-themed button.vimek-segment { background: none; border: none; box-shadow: none; outline: none;"
        << " min-height: " << px(SegmentedLook::segmentHeight) << "; padding: 0 6px; }\n";
    css << ".vimek-themed button.vimek-segment label { font-size: " << px(SegmentedLook::fontSize)
        << "; font-weight: 500; }\n";
    // The extra class outranks the medium weight set just above.
    css << ".vimek-themed button.vimek-segment.vimek-selected label { font-weight: 600; }\n";
    // A segment or a choice reached with the keyboard shows it: their plain look draws no
    // frame of its own, so the ring sits just inside their edge.
    css << ".vimek-themed button.vimek-segment:focus-visible, .vimek-themed .vimek-choice-button:focus-visible { outline: "
        << px(focusRingWidth) << " solid " << themeAccent.opacity(0.7).css() << "; outline-offset: -" << px(focusRingWidth)
        << "; }\n";

    // Checkboxes take the accent.
    css << ".vimek-themed checkbutton check:checked, .vimek-themed checkbutton check:indeterminate"
        << " { background-color: " << themeAccent.css() << "; color: white; border-color: " << themeAccent.css()
        << "; }\n";

    // Dialog.
    css << ".vimek-dialog-card { border-radius: 18px; padding: 20px; }\n";
    css << ".vimek-dialog-title { font-size: 14.5px; font-weight: 600; }\n";
    css << ".vimek-dialog-message { font-size: 13px; }\n";
    css << ".vimek-dialog-card checkbutton label { font-size: 12px; }\n";
    // The pairs deduce `const char*` for the selector, so two strings of different length still
    // form one list. These rules have no scheme class, so the light scheme's red serves in dark
    // windows too. The destructive selector is the more specific one and replaces the accent.
    for (const auto& [cls, tint] : {std::pair{".vimek-dialog-icon", themeAccent},
             std::pair{".vimek-dialog-icon.vimek-destructive", systemRed(ColorScheme::Light)}}) {
        // One tint gives everything: the glyph at full strength, a background falling from 20% to
        // 9%, and a hairline at 18%.
        css << cls << " { min-width: 42px; min-height: 42px; border-radius: 11px; color: " << tint.css()
            << "; background-image: linear-gradient(to bottom, " << tint.opacity(0.2).css() << ", "
            << tint.opacity(0.09).css() << "); box-shadow: " << insetLine(0.5, tint.opacity(0.18))
            << "; -gtk-icon-size: 18px; }\n";
    }
    // Size and corners only; background and shadow follow per scheme.
    css << ".vimek-dialog-image-tile { min-width: 44px; min-height: 44px; border-radius: 11px; }\n";
    css << ".vimek-dialog-badge { min-width: 20px; min-height: 20px; border-radius: 9999px; color: white;"
        << " background-color: " << themeAccent.css() << "; -gtk-icon-size: 10px; }\n";
    css << ".vimek-dialog-badge.vimek-destructive { background-color: " << systemRed(ColorScheme::Light).css()
        << "; }\n";

    // Panel chrome.
    css << ".vimek-panel headerbar { background: none; box-shadow: none; border: none; min-height: 28px; }\n";
    css << ".vimek-panel-header { padding: 2px 18px 12px 18px; }\n";
    css << ".vimek-panel-icon { min-width: 26px; min-height: 26px; border-radius: 7.5px; color: white;"
        << " background-image: linear-gradient(to bottom, " << themeAccent.opacity(0.85).css() << ", "
        << themeAccent.css() << "); box-shadow: 0 1.5px 3px " << themeAccent.opacity(0.3).css()
        << "; -gtk-icon-size: 12px; }\n";
    css << ".vimek-panel-title { font-size: 13.5px; font-weight: 600; }\n";
    css << ".vimek-panel-subtitle { font-size: 11.5px; }\n";
    css << ".vimek-panel-divider { min-height: 0.5px; }\n";

    // Beta pill.
    css << ".vimek-beta { min-height: 17px; padding: 0 6.5px; border-radius: 9999px; color: " << themeAccent.css()
        << "; background-color: " << themeAccent.opacity(0.13).css() << "; box-shadow: "
        << insetLine(0.5, themeAccent.opacity(0.3)) << "; font-size: 9.5px; font-weight: 700;"
        << " letter-spacing: 0.9px; }\n";

    // Application icon tiles: no chrome of their own, a ring around the chosen one.
    css << ".vimek-themed button.vimek-icon-tile { background: none; border: none; box-shadow: none; outline: none;"
        << " padding: 0; min-height: 0; min-width: 0; }\n";
    // The selection ring is an inset shadow on this frame, so this radius shapes the ring as well.
    css << ".vimek-icon-tile-frame { border-radius: 18px; }\n";
    css << ".vimek-icon-tile-name { font-size: 11.5px; font-weight: 400; }\n";
    css << ".vimek-icon-tile.vimek-selected .vimek-icon-tile-name { font-weight: 600; }\n";

    // About card.
    css << ".vimek-about-name { font-family: serif; font-size: 28px; font-weight: 500; letter-spacing: -0.4px; }\n";
    // Tabular figures give every digit the same width, in fonts that have them.
    css << ".vimek-about-version { font-size: 12px; font-feature-settings: \"tnum\"; }\n";
    css << ".vimek-about-tagline { font-size: 13px; }\n";
    css << ".vimek-about-note { font-size: 11.5px; }\n";
    css << ".vimek-about-status { font-size: 11px; }\n";
    css << ".vimek-about-beta { font-size: 10.5px; }\n";

    // Both schemes are always in the sheet, and the class on the window picks one. If a widget has
    // both classes above it, dark wins where the two set the same property, being written later.
    schemeRules(css, ColorScheme::Light);
    schemeRules(css, ColorScheme::Dark);
    // Last, so that the settings page's rules win over equally specific ones of the kit.
    css << settingsStylesheet();
    return css.str();
}

} // namespace vimek
