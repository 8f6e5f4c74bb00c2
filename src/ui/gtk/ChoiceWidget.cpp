#include "ui/gtk/ChoiceWidget.h"

#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"

#include <gtk/gtk.h>
#include <gtkmm/eventcontrollermotion.h>

namespace vimek::gtk {

ChoiceWidget::ChoiceWidget()
    : m_row(Gtk::Orientation::HORIZONTAL, 6)
    , m_menuBox(Gtk::Orientation::VERTICAL, 0)
{
    add_css_class("vimek-choice");
    set_hexpand(true);
    // The menu button draws through its inner button; that one takes the field's surface
    // instead of the capsule.
    if (auto* inner = get_first_child()) {
        inner->add_css_class("vimek-chromeless");
        inner->add_css_class("vimek-field-surface");
        inner->add_css_class("vimek-choice-button");
    }
    m_titleLabel.set_xalign(0);
    m_titleLabel.set_hexpand(true);
    m_titleLabel.set_single_line_mode(true);
    m_titleLabel.set_ellipsize(Pango::EllipsizeMode::END);
    m_titleLabel.set_margin_end(4);
    m_chevron.set_from_icon_name(iconNameForSymbol("chevron.up.chevron.down"));
    m_chevron.add_css_class("vimek-chevron");
    // The row spans the whole control: the title at the leading edge, the chevron at the
    // trailing one.
    m_row.set_hexpand(true);
    m_row.set_halign(Gtk::Align::FILL);
    m_row.append(m_titleLabel);
    m_row.append(m_chevron);
    set_child(m_row);
    // GTK's menu button puts its child in a box of its own, centred in the button; the
    // row reaches the edges only when every level between them fills too.
    for (auto* level = m_row.get_parent(); level && level != this; level = level->get_parent()) {
        level->set_halign(Gtk::Align::FILL);
        level->set_hexpand(true);
    }

    m_menu.add_css_class("vimek-choice-menu");
    m_menu.set_has_arrow(false);
    m_menu.set_child(m_menuBox);
    set_popover(m_menu);
    // The menu's entries are made as it opens: most choices are seen and never opened, and
    // a page of them would otherwise make every entry of every menu with its first frame.
    gtk_menu_button_set_create_popup_func(gobj(), +[](GtkMenuButton*, gpointer self) {
        auto* choice = static_cast<ChoiceWidget*>(self);
        if (choice->m_menuStale)
            choice->rebuildMenu();
    }, this, nullptr);
}

ChoiceWidget::~ChoiceWidget() = default;

void ChoiceWidget::update(std::vector<std::string> titles, const std::string& title, std::vector<bool> checked)
{
    m_title = title;
    m_titleLabel.set_text(title);
    m_titles = std::move(titles);
    m_checked = std::move(checked);
    m_menuStale = true;
    if (m_menu.get_visible())
        rebuildMenu();
}

void ChoiceWidget::rebuildMenu()
{
    m_menuStale = false;
    while (auto* child = m_menuBox.get_first_child())
        m_menuBox.remove(*child);
    for (size_t i = 0; i < m_titles.size(); ++i) {
        auto* entry = Gtk::make_managed<Gtk::Button>();
        entry->add_css_class("flat");
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        auto* mark = Gtk::make_managed<Gtk::Image>();
        mark->set_pixel_size(12);
        if (i < m_checked.size() && m_checked[i]) {
            mark->set_from_icon_name(iconNameForSymbol("checkmark"));
            entry->add_css_class("vimek-selected");
        }
        // An empty image keeps every title in the same column.
        mark->set_size_request(12, 12);
        auto* label = Gtk::make_managed<Gtk::Label>(m_titles[i]);
        label->set_xalign(0);
        row->append(*mark);
        row->append(*label);
        entry->set_child(*row);
        setAccessibleLabel(*entry, m_titles[i]);
        entry->signal_clicked().connect([this, i] { pick(i); });
        m_menuBox.append(*entry);
    }
}

void ChoiceWidget::pick(size_t index)
{
    m_menu.popdown();
    m_picked.emit(index);
}

} // namespace vimek::gtk
