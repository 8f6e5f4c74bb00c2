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

namespace {

// The longest title that always shows whole.
constexpr int wholeTitleLength = 12;

// A short title shows whole however tight its row ("Rem…" and "C…" say nothing): it is never
// ellipsized, since a width in average characters is narrower than a title of wide letters.
// Only what is longer than a dozen characters gives way, and then never below a dozen.
void keepShortTitleWhole(Gtk::Label& label)
{
    const int length = static_cast<int>(label.get_text().size());
    label.set_ellipsize(length <= wholeTitleLength ? Pango::EllipsizeMode::NONE : Pango::EllipsizeMode::END);
    label.set_width_chars(std::min(length, wholeTitleLength));
}

} // namespace

VimekButton::VimekButton(const Glib::ustring& title, ButtonEmphasis emphasis, ButtonTone tone, ControlSize size)
{
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->set_single_line_mode(true);
    keepShortTitleWhole(*label);
    // A view may give the button another title later ("Install" becomes "Downloading…").
    label->property_label().signal_changed().connect([label] { keepShortTitleWhole(*label); });
    set_child(*label);
    // GTK 4.8 names a button after its own label only, not after a child label.
    setAccessibleLabel(*this, title);
    setButtonStyle(*this, emphasis, tone);
    setControlSize(*this, size);
}

} // namespace vimek::gtk
