#pragma once

#include "model/Space.h"
#include "platform/Uuid.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/colorbutton.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>

#include <functional>
#include <optional>
#include <vector>

namespace vimek {

class Browser;

// The small editor of the active space: its name with a Done button, the eight palette
// swatches and a colour picker, and the eighteen icons. Colour and icon changes are
// stored as they are made; the name is stored on Return or Done, exactly as typed.
class SpaceSheet final : public Gtk::Box {
public:
    explicit SpaceSheet(Browser& browser);

    // Follows the window: the active space's colour and icon, and its name when the sheet
    // has just appeared or the active space changed.
    void update();

    Gtk::Entry& nameField() { return m_name; }
    Gtk::Button& doneButton() { return m_done; }
    Gtk::Button& swatch(size_t index) { return *m_swatches.at(index); }
    Gtk::Button& iconCell(size_t index) { return *m_icons.at(index); }
    bool swatchShownSelected(size_t index) const;
    bool iconShownSelected(size_t index) const;
    // What the colour picker does with a picked colour (components 0...1).
    void pickColor(double red, double green, double blue);

private:
    void write(const std::function<void(Space&)>& change);
    void commitName();

    Browser& m_browser;
    std::optional<Uuid> m_shownSpace;
    Gtk::Box m_nameRow{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Entry m_name;
    Gtk::Button m_done;
    Gtk::Box m_colors{Gtk::Orientation::HORIZONTAL, 6};
    std::vector<Gtk::Button*> m_swatches;
    Gtk::ColorButton m_picker;
    Gtk::Grid m_iconGrid;
    std::vector<Gtk::Button*> m_icons;
};

} // namespace vimek
