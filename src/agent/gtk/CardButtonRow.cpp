/*
 * Lays out two boxes of buttons side by side, or one above the other when the width is too small.
 * Measuring and allocating both ask oneLine(), so the height requested matches the layout that
 * follows. The boxes are members that the constructor parents by hand, and release() must unparent
 * them before the GTK object ends.
 */
#include "agent/gtk/CardButtonRow.h"

#include <algorithm>

namespace vimek::gtk {

namespace {

int naturalWidth(const Gtk::Widget& widget)
{
    int minimum = 0, natural = 0, ignored = 0;
    widget.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
    return natural;
}

int naturalHeight(const Gtk::Widget& widget, int width)
{
    int minimum = 0, natural = 0, ignored = 0;
    widget.measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
    return natural;
}

} // namespace

CardButtonRow::CardButtonRow()
    : Glib::ObjectBase("VimekCardButtonRow")
{
    m_start.set_parent(*this);
    m_end.set_parent(*this);
    m_parented = true;
    // A managed row goes with its GTK object, which must have no children left by then.
    m_destroyed = signal_destroy().connect([this] { release(); });
}

CardButtonRow::~CardButtonRow()
{
    // Disconnected first, so that a destroy signal sent during base class teardown cannot call
    // into a half-destroyed row.
    m_destroyed.disconnect();
    release();
}

void CardButtonRow::release()
{
    // Both the destroy signal and the destructor come here, and the flag makes the second call do
    // nothing.
    if (!m_parented)
        return;
    m_start.unparent();
    m_end.unparent();
    m_parented = false;
}

bool CardButtonRow::oneLine(int width) const
{
    // A negative width means no limit was given. With natural widths of 80 and 100, 80 + 6 + 100 =
    // 186 still fits on one line and 185 does not.
    return width < 0 || width >= naturalWidth(m_start) + spacing + naturalWidth(m_end);
}

Gtk::SizeRequestMode CardButtonRow::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void CardButtonRow::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimumBaseline = naturalBaseline = -1;
    int startMin = 0, startNat = 0, endMin = 0, endNat = 0, ignored = 0;
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        m_start.measure(orientation, -1, startMin, startNat, ignored, ignored);
        m_end.measure(orientation, -1, endMin, endNat, ignored, ignored);
        // Either line alone is the least it takes; both side by side is what it likes.
        minimum = std::max(startMin, endMin);
        natural = startNat + spacing + endNat;
        return;
    }
    m_start.measure(orientation, -1, startMin, startNat, ignored, ignored);
    m_end.measure(orientation, -1, endMin, endNat, ignored, ignored);
    // Two boxes 30 high need 30 on one line, and 30 + 6 + 30 = 66 on two.
    if (oneLine(forSize)) {
        minimum = std::max(startMin, endMin);
        natural = std::max(startNat, endNat);
    } else {
        minimum = startMin + spacing + endMin;
        natural = startNat + spacing + endNat;
    }
}

void CardButtonRow::size_allocate_vfunc(int width, int height, int baseline)
{
    const int startWidth = std::min(naturalWidth(m_start), width);
    const int endWidth = std::min(naturalWidth(m_end), width);
    if (oneLine(width)) {
        m_start.size_allocate(Gtk::Allocation(0, 0, startWidth, height), baseline);
        m_end.size_allocate(Gtk::Allocation(width - endWidth, 0, endWidth, height), baseline);
        return;
    }
    const int startHeight = naturalHeight(m_start, startWidth);
    m_start.size_allocate(Gtk::Allocation(0, 0, startWidth, startHeight), -1);
    // Held within the height given, so the second line's height cannot go below zero.
    const int top = std::min(startHeight + spacing, height);
    m_end.size_allocate(Gtk::Allocation(width - endWidth, top, endWidth, std::max(height - top, 0)), -1);
}

} // namespace vimek::gtk
