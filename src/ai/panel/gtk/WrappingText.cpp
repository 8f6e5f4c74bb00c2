#include "ai/panel/gtk/WrappingText.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vimek::gtk {

namespace {

// Whether the letters of a piece of text are as wide on a line of their own as in the
// line: true of scripts written left to right whose letters do not change their form with
// their neighbours. Arabic letters take another form at a break, right-to-left text is
// reordered around it, and the marks of Indic scripts join their letters: text in those is
// measured by GTK itself.
bool lettersKeepTheirShape(const PangoAnalysis& analysis)
{
    if (analysis.level % 2 != 0)
        return false;
    switch (static_cast<GUnicodeScript>(analysis.script)) {
    case G_UNICODE_SCRIPT_COMMON:
    case G_UNICODE_SCRIPT_INHERITED:
    case G_UNICODE_SCRIPT_LATIN:
    case G_UNICODE_SCRIPT_GREEK:
    case G_UNICODE_SCRIPT_CYRILLIC:
    case G_UNICODE_SCRIPT_ARMENIAN:
    case G_UNICODE_SCRIPT_GEORGIAN:
    case G_UNICODE_SCRIPT_HAN:
    case G_UNICODE_SCRIPT_HIRAGANA:
    case G_UNICODE_SCRIPT_KATAKANA:
    case G_UNICODE_SCRIPT_HANGUL:
        return true;
    default:
        return false;
    }
}

} // namespace

WrappingText::WrappingText()
    : Glib::ObjectBase("VimekWrappingText")
{
    set_wrap(true);
    set_wrap_mode(Pango::WrapMode::WORD_CHAR);
}

void WrappingText::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    auto* self = const_cast<GtkWidget*>(GTK_WIDGET(gobj()));
    // Only what the shortcut is sure of: a label that wraps its whole text at words and
    // letters, at no given width in characters. Anything else is measured by GTK.
    const bool plain = get_wrap() && get_wrap_mode() == Pango::WrapMode::WORD_CHAR && get_width_chars() < 0
        && get_max_width_chars() < 0 && get_ellipsize() == Pango::EllipsizeMode::NONE && get_lines() < 0;
    if (orientation != Gtk::Orientation::HORIZONTAL || !plain) {
        Gtk::Label::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
        return;
    }
    // A copy of the label's own layout, with its text, its marks and its font, on one line.
    PangoLayout* layout = pango_layout_copy(gtk_label_get_layout(GTK_LABEL(self)));
    pango_layout_set_width(layout, -1);
    PangoRectangle line;
    pango_layout_get_extents(layout, nullptr, &line);
    // At its narrowest the text breaks wherever a line may break, and between any two
    // letters where one may not, with a hyphen there: its least width is that of the widest
    // piece between two such places, with the hyphen where the break adds one.
    // The letters in the order they are drawn, which in left-to-right text is the text's.
    struct Letter {
        int index; // in bytes
        int width;
        int hyphen; // the hyphen in the font and size of this letter, as a break draws it
    };
    std::vector<Letter> letters;
    const PangoLayoutRun* hyphenRun = nullptr;
    int hyphen = 0;
    PangoGlyphString* shaped = pango_glyph_string_new();
    PangoLayoutIter* cluster = pango_layout_get_iter(layout);
    bool shapedAsDrawn = true;
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(cluster);
        if (!run)
            continue;
        if (run != hyphenRun && !(shapedAsDrawn = lettersKeepTheirShape(run->item->analysis)))
            break;
        if (run != hyphenRun) {
            hyphenRun = run;
            pango_shape("-", 1, &run->item->analysis, shaped);
            hyphen = pango_glyph_string_get_width(shaped);
        }
        PangoRectangle extents;
        pango_layout_iter_get_cluster_extents(cluster, nullptr, &extents);
        letters.push_back({pango_layout_iter_get_index(cluster), std::abs(extents.width), hyphen});
    } while (pango_layout_iter_next_cluster(cluster));
    pango_layout_iter_free(cluster);
    pango_glyph_string_free(shaped);
    if (!shapedAsDrawn) {
        g_object_unref(layout);
        Gtk::Label::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
        return;
    }
    const char* text = pango_layout_get_text(layout);
    int attributeCount = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &attributeCount);
    int widest = 0;
    int piece = 0;
    int pieceHyphen = 0;
    int index = 0;
    int at = 0; // the letter's place in characters, which the attributes are counted in
    for (const auto& letter : letters) {
        at += static_cast<int>(g_utf8_pointer_to_offset(text + index, text + letter.index));
        index = letter.index;
        if (at > 0 && at < attributeCount && attributes[at].is_char_break) {
            widest = std::max(widest, piece + (attributes[at].break_inserts_hyphen ? pieceHyphen : 0));
            piece = 0;
        }
        piece += letter.width;
        pieceHyphen = letter.hyphen;
    }
    g_object_unref(layout);
    widest = std::max(widest, piece);
    minimum = PANGO_PIXELS_CEIL(widest);
    natural = std::max(minimum, PANGO_PIXELS_CEIL(line.width));
    minimumBaseline = naturalBaseline = -1;
}

} // namespace vimek::gtk
