#include "ui/gtk/Row.h"

#include "ui/gtk/Theme.h"
#include "ui/gtk/VimekSwitch.h"

namespace vimek::gtk {

Row::Row(const std::string& title, const std::optional<std::string>& hint, Gtk::Widget& control)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 24)
    , m_title(title)
{
    installTheme();
    add_css_class("vimek-settings-row");
    m_title.add_css_class("vimek-settings-row-title");
    m_title.set_xalign(0);
    m_title.set_wrap(true);
    m_title.set_natural_wrap_mode(Gtk::NaturalWrapMode::WORD);
    m_text.append(m_title);
    m_hint.add_css_class("vimek-settings-row-hint");
    m_hint.set_xalign(0);
    m_hint.set_wrap(true);
    m_hint.set_max_width_chars(40);
    m_text.append(m_hint);
    setHint(hint);
    m_textHolder.set_hexpand(true);
    m_textHolder.set_valign(Gtk::Align::CENTER);
    append(m_textHolder);
    control.set_valign(Gtk::Align::CENTER);
    control.set_halign(Gtk::Align::END);
    control.set_hexpand(false);
    append(control);
    // A switch row flips wherever it is pressed, as GNOME's settings rows do: the title is
    // the larger target, and a click on it would otherwise do nothing at all.
    SwitchTrack* track = dynamic_cast<SwitchTrack*>(&control);
    if (auto* toggle = dynamic_cast<VimekSwitch*>(&control))
        track = &toggle->track();
    if (track) {
        flipOnClick(m_textHolder, *track);
        m_textHolder.set_cursor("pointer");
    }
}

void Row::setHint(const std::optional<std::string>& hint)
{
    // No hint takes no room.
    m_hint.set_text(hint.value_or(""));
    m_hint.set_visible(hint.has_value());
}

} // namespace vimek::gtk
