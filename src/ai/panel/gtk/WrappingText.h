#pragma once

#include <gtkmm/label.h>

namespace vimek::gtk {

// A label of an answer's text, wrapped at words and, within a word too long for the line,
// between its letters. GTK finds such a label's least width by laying the whole text out
// at no width at all, a line per letter, shaping what is left of the text again after each
// break: for a paragraph that is most of the time a streamed batch takes. This label finds
// the same width from the text laid out once on one line, as its widest letter and the
// hyphen a break inside a word adds, which is never narrower than GTK's figure and at most
// a hyphen wider. Text in scripts whose letters change their form or order at a break is
// measured by GTK as before. Its height for a width, its drawing and everything else are
// GTK's.
class WrappingText : public Gtk::Label {
public:
    WrappingText();

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
};

} // namespace vimek::gtk
