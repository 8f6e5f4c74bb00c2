#pragma once

#include <gtkmm/box.h>
#include <gtkmm/boxlayout.h>
#include <gtkmm/layoutmanager.h>

namespace vimek {

// How the tabs-on-top strip shares a narrow window between its scrolling row of tabs and
// the compact address pill. Where there is room the pill is 260 wide and the row takes the
// rest. As the window narrows the row first gives up its spare room, down to one whole chip;
// then the pill narrows while the row keeps that chip; narrower still both give way alike,
// the row never under the room of a chip's icon and the start of its title, the pill never
// under its lock and a few letters of the site. The rest of the strip keeps its widths.
namespace stripWidths {
inline constexpr int pill = 260;
inline constexpr int leastPill = 100;
inline constexpr int leastChipRoom = 120;
} // namespace stripWidths

// The row of chips and the New tab button. It asks for at most one whole chip beside New
// tab, so the pill gets its width before the row takes more; the strip hands the row what
// is left over as it expands.
class ChipRow final : public Gtk::Box {
public:
    ChipRow();
};

// The slot the root view puts the compact pill in: 260 wide where there is room, narrowing
// to its least in a narrow window whatever the pill itself asks for.
class AddressSlot final : public Gtk::Box {
public:
    AddressSlot();
};

// A box's own layout, whose width is measured as a box's would be and then bent by a rule:
// a box lays out its children through its layout manager, never through a measure of its
// own, and the toolkit's box layout cannot be derived from.
class BentBoxLayout final : public Gtk::LayoutManager {
public:
    // Gives the box's minimum and natural width from those its children ask for.
    using Rule = void (*)(int& minimum, int& natural);
    static Glib::RefPtr<BentBoxLayout> create(int spacing, Rule rule);

protected:
    BentBoxLayout(int spacing, Rule rule);
    void measure_vfunc(const Gtk::Widget& widget, Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
        int& minimumBaseline, int& naturalBaseline) const override;
    void allocate_vfunc(const Gtk::Widget& widget, int width, int height, int baseline) override;

private:
    Glib::RefPtr<Gtk::BoxLayout> m_box;
    Rule m_rule;
};

} // namespace vimek
