#include "ui/gtk/BetaPill.h"

#include "ui/gtk/Accessibility.h"

#include "ui/AboutText.h"

#include <gtk/gtk.h>

namespace vimek::gtk {

BetaPill::BetaPill()
    : Glib::ObjectBase("VimekBetaPill")
    , Gtk::Label("BETA")
{
    add_css_class("vimek-beta");
    set_single_line_mode(true);
    set_halign(Gtk::Align::CENTER);
    set_valign(Gtk::Align::CENTER);
    set_hexpand(false);
    set_vexpand(false);
    // The help is given while the pill is hidden: for a shown widget the toolkit asks the
    // display server where the pointer is, to refresh a tooltip the pointer might be resting
    // on, which a pill still being made never has. That wait was part of the first frame of
    // every view the pill stands in.
    set_visible(false);
    set_tooltip_text(betaPillHelp);
    set_visible(true);
    setAccessibleLabel(*this, "Beta");
}

void BetaPill::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    Gtk::Label::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    // A label may shrink to an ellipsis; the pill never does.
    if (orientation == Gtk::Orientation::HORIZONTAL)
        minimum = natural;
    // The pill sits centred beside a title, never on its baseline. A baseline here makes a
    // row ask for a pixel more once it is given a width than before (GTK then warns of
    // overlapping widgets).
    minimumBaseline = naturalBaseline = -1;
}

} // namespace vimek::gtk
