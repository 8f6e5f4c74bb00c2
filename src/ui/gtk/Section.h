#pragma once

#include "ui/gtk/SettingsCard.h"
#include "ui/gtk/WidthFirst.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <optional>
#include <string>

namespace vimek::gtk {

// A titled group of settings: the title, an optional note under it, and the group's rows on
// a card. Rows are added in order; `addDivided` puts a divider before every row but the
// first.
class Section : public Gtk::Box {
public:
    explicit Section(const std::string& title, const std::optional<std::string>& note = std::nullopt);

    // Adds a row (or any view) to the card.
    void add(Gtk::Widget& row);
    // Adds a row with a plain divider above it when the card already holds one.
    void addDivided(Gtk::Widget& row);
    Gtk::Box& content() { return m_content; }
    Gtk::Label& titleLabel() { return m_title; }

private:
    Gtk::Box m_header{Gtk::Orientation::VERTICAL, 4};
    Gtk::Label m_title;
    WidthFirst m_headerHolder{m_header};
    SettingsCard m_card;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL, 0};
};

} // namespace vimek::gtk
