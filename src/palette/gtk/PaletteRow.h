#pragma once

#include "palette/PaletteItem.h"

#include <sigc++/signal.h>

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/listboxrow.h>

#include <string>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// One row of the palette: its icon (a symbol, or the tab's favicon), title, sub and key
// chip. The texts are shown as plain text, never as markup, since titles come from pages.
class PaletteRow : public Gtk::ListBoxRow {
public:
    PaletteRow(const PaletteItem& item, std::string group, Browser& browser);

    const std::string& group() const { return m_group; }
    void setSelected(bool selected);
    // The pointer moved over the row, to this point in the window's coordinates. A row that
    // appears under a pointer at rest hears of it too, at the point where it rests.
    sigc::signal<void(double x, double y)>& pointerMoved() { return m_pointerMoved; }
    // A primary click on the row, with whether Ctrl was held.
    sigc::signal<void(bool commandKey)>& pressed() { return m_pressed; }

private:
    std::string m_group;
    std::string m_keys;
    Gtk::Box m_box{Gtk::Orientation::HORIZONTAL};
    Gtk::Label m_title;
    Gtk::Label m_sub;
    Gtk::Label m_chip;
    sigc::signal<void(double, double)> m_pointerMoved;
    sigc::signal<void(bool)> m_pressed;
};

} // namespace vimek::gtk
