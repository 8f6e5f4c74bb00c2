#include "ui/gtk/VimekButton.h"

#include "ui/gtk/Accessibility.h"

#include <gtkmm/label.h>

#include <algorithm>

namespace vimek::gtk {

void setControlSize(Gtk::Widget& widget, ControlSize size)
{
    widget.remove_css_class("vimek-small");
    widget.remove_css_class("vimek-large");
    const double h = controlHeight(size);
    if (h < 30)
        widget.add_css_class("vimek-small");
    else if (h > 30)
        widget.add_css_class("vimek-large");
}

void setButtonStyle(Gtk::Button& button, ButtonEmphasis emphasis, ButtonTone tone)
{
    button.remove_css_class("flat");
    button.remove_css_class("vimek-press");
    button.remove_css_class("vimek-chromeless");
    if (emphasis == ButtonEmphasis::Prominent)
        button.add_css_class("vimek-prominent");
    else
        button.remove_css_class("vimek-prominent");
    if (tone == ButtonTone::Destructive)
        button.add_css_class("vimek-destructive");
    else
        button.remove_css_class("vimek-destructive");
}

void setPressStyle(Gtk::Button& button)
{
    button.remove_css_class("vimek-prominent");
    button.remove_css_class("vimek-destructive");
    button.add_css_class("vimek-chromeless");
    button.add_css_class("vimek-press");
}

VimekButton::VimekButton(const Glib::ustring& title, ButtonEmphasis emphasis, ButtonTone tone, ControlSize size)
{
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->set_single_line_mode(true);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    // A short title shows whole however tight its row: only what is longer than a dozen
    // characters gives way, and then never below them ("C…" says nothing).
    label->set_width_chars(std::min(static_cast<int>(title.size()), 12));
    set_child(*label);
    // GTK 4.8 names a button after its own label only, not after a child label.
    setAccessibleLabel(*this, title);
    setButtonStyle(*this, emphasis, tone);
    setControlSize(*this, size);
}

} // namespace vimek::gtk
