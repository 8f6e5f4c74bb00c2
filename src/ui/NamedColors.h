#pragma once

#include "ui/Color.h"

#include <string>
#include <vector>

namespace vimek {

// The kinds of window the browser draws, each with its own set of named colours. A private
// window draws dark whatever the desktop's style, so GTK's own names (theme_bg_color and
// the like, which follow the desktop) cannot serve it.
enum class WindowKind {
    Light,
    Dark,
    Private,
};

// The browser's named colours for one kind of window. Every overlay that floats over a
// page (the palette, the find bar, cards, sheets, pills) stands on `plate`, which is opaque:
// GTK cannot blur what lies behind a widget, and a see-through plate shows the page's text
// at full contrast through its own.
struct NamedColors {
    Color plate;
    Color text;
    Color secondaryText;
    Color line;
};

NamedColors namedColors(WindowKind kind);

// The CSS name of one of the colours, e.g. "vimek_dark_plate".
std::string namedColorName(WindowKind kind, const char* part);

// The selectors of every overlay that takes the plate, for the check that each is opaque.
const std::vector<std::string>& plateSelectors();

// "@define-color" for every named colour of every kind of window (and the accent as
// "vimek_accent"), then the rules that give each overlay its plate and text colours in the
// window it is shown in: light, dark (".vimek-dark") or private (".vimek-private").
std::string namedColorsStylesheet();

// The "@name" colour references a style sheet uses, without the ones it defines itself,
// each once, in the order of first use.
std::vector<std::string> namedColorReferences(const std::string& css);

} // namespace vimek
