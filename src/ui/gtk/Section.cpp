/*
 * Builds a header above a card and puts the rows into a padded box inside that card. The header
 * goes in through its width-first holder, while rows arrive later through `add` or `addDivided`.
 */
#include "ui/gtk/Section.h"


#include <gtkmm/separator.h>

namespace vimek::gtk {

Section::Section(const std::string& title, const std::optional<std::string>& note)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10)
    , m_title(title)
{
    add_css_class("vimek-settings-section");
    m_header.set_margin_start(2);
    m_header.set_margin_end(2);
    m_title.add_css_class("vimek-settings-section-title");
    m_title.set_xalign(0);
    m_title.set_wrap(true);
    m_header.append(m_title);
    // Without a note no label is made, so the header has no empty line or gap.
    if (note) {
        auto* label = Gtk::make_managed<Gtk::Label>(*note);
        label->add_css_class("vimek-settings-section-note");
        label->set_xalign(0);
        label->set_wrap(true);
        m_header.append(*label);
    }
    append(m_headerHolder);
    m_content.set_margin_start(16);
    m_content.set_margin_end(16);
    m_content.set_margin_top(2);
    m_content.set_margin_bottom(2);
    m_card.append(m_content);
    append(m_card);
}

void Section::add(Gtk::Widget& row) { m_content.append(row); }

void Section::addDivided(Gtk::Widget& row)
{
    // Looks at the box itself, so rows from `add` count too; three calls on an empty card leave
    // five children.
    if (m_content.get_first_child())
        m_content.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    m_content.append(row);
}

} // namespace vimek::gtk
