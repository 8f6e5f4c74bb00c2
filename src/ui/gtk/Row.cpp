#include "ui/gtk/Row.h"

#include "ui/gtk/Theme.h"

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
    if (hint) {
        auto* label = Gtk::make_managed<Gtk::Label>(*hint);
        label->add_css_class("vimek-settings-row-hint");
        label->set_xalign(0);
        label->set_wrap(true);
        label->set_max_width_chars(40);
        m_text.append(*label);
        m_hint = label;
    }
    m_text.set_hexpand(true);
    m_text.set_valign(Gtk::Align::CENTER);
    append(m_text);
    control.set_valign(Gtk::Align::CENTER);
    control.set_halign(Gtk::Align::END);
    control.set_hexpand(false);
    append(control);
}

void Row::setHint(const std::string& hint)
{
    if (m_hint)
        m_hint->set_text(hint);
}

} // namespace vimek::gtk
