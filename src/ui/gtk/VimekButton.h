#pragma once

#include "ui/ButtonLook.h"

#include <gtkmm/button.h>

namespace vimek::gtk {

// Marks a widget with a control size (buttons and text fields read it).
void setControlSize(Gtk::Widget& widget, ControlSize size);

// Gives a button the kit's capsule look in one variant. A plain button inside a themed view
// already has the plain variant; views call this for the prominent and destructive ones.
void setButtonStyle(Gtk::Button& button, ButtonEmphasis emphasis, ButtonTone tone = ButtonTone::Normal);

// Gives a button the chrome-free look of tiles and cards: the label only shrinks and fades
// while pressed.
void setPressStyle(Gtk::Button& button);

// A push button of the kit: one line of text. A title of up to a dozen characters always shows
// whole; a longer one is cut with an ellipsis when space runs out.
class VimekButton : public Gtk::Button {
public:
    explicit VimekButton(const Glib::ustring& title, ButtonEmphasis emphasis = ButtonEmphasis::Plain,
        ButtonTone tone = ButtonTone::Normal, ControlSize size = ControlSize::Regular);
};

} // namespace vimek::gtk
