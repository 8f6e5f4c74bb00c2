#include "sidebar/gtk/StripWidths.h"

#include "sidebar/gtk/Chip.h"

#include <algorithm>

namespace vimek {

namespace {

// Puts the layout in the box's place, with the box's spacing.
void bend(Gtk::Box& box, BentBoxLayout::Rule rule) { box.set_layout_manager(BentBoxLayout::create(box.get_spacing(), rule)); }

} // namespace

BentBoxLayout::BentBoxLayout(int spacing, Rule rule)
    : Glib::ObjectBase("VimekBentBoxLayout")
    , m_box(Gtk::BoxLayout::create(Gtk::Orientation::HORIZONTAL))
    , m_rule(rule)
{
    m_box->set_spacing(spacing);
}

Glib::RefPtr<BentBoxLayout> BentBoxLayout::create(int spacing, Rule rule)
{
    return Glib::make_refptr_for_instance<BentBoxLayout>(new BentBoxLayout(spacing, rule));
}

void BentBoxLayout::measure_vfunc(const Gtk::Widget& widget, Gtk::Orientation orientation, int forSize, int& minimum,
    int& natural, int& minimumBaseline, int& naturalBaseline) const
{
    m_box->measure(const_cast<Gtk::Widget&>(widget), orientation, forSize, minimum, natural, minimumBaseline,
        naturalBaseline);
    if (orientation == Gtk::Orientation::HORIZONTAL)
        m_rule(minimum, natural);
}

void BentBoxLayout::allocate_vfunc(const Gtk::Widget& widget, int width, int height, int baseline)
{
    m_box->allocate(const_cast<Gtk::Widget&>(widget), width, height, baseline);
}

ChipRow::ChipRow()
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 4)
{
    bend(*this, [](int& minimum, int& natural) {
        // The row's least holds the least chip room (the scroller asks for it) and New tab;
        // a whole chip is that much more.
        int wholeChip = minimum + (Chip::width - stripWidths::leastChipRoom);
        natural = std::max(minimum, std::min(natural, wholeChip));
    });
}

AddressSlot::AddressSlot()
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
{
    bend(*this, [](int& minimum, int& natural) {
        minimum = std::max(minimum, stripWidths::leastPill);
        natural = std::max(minimum, stripWidths::pill);
    });
}

} // namespace vimek
