/*
 * Lays visible children out in rows, starting a new row when the next child no longer fits the
 * width. Both the height measurement and the allocation go through place(), so the height asked
 * for matches the rows drawn at that width. place() works in left-to-right coordinates; mirroring
 * happens only at allocation. The box parents its children itself and must unparent them before it
 * goes, either on the destroy signal or in the destructor.
 */
#include "ui/gtk/WrapBox.h"

#include <algorithm>

namespace vimek::gtk {

WrapBox::WrapBox(int spacing, int lineSpacing)
    : Glib::ObjectBase("VimekWrapBox")
    , m_spacing(spacing)
    , m_lineSpacing(lineSpacing)
{
    // A managed box goes with its GTK object, which must have no children left by then.
    m_destroyed = signal_destroy().connect([this] { release(); });
}

WrapBox::~WrapBox()
{
    // Disconnected first so the handler cannot run on a box that is already being torn down. If it
    // ran earlier, the list is empty and release() does nothing.
    m_destroyed.disconnect();
    release();
}

void WrapBox::release()
{
    for (auto* child : m_children)
        child->unparent();
    m_children.clear();
}

void WrapBox::append(Gtk::Widget& child)
{
    child.set_parent(*this);
    m_children.push_back(&child);
}

Gtk::SizeRequestMode WrapBox::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

std::vector<WrapBox::Placed> WrapBox::place(int width, int& height) const
{
    std::vector<Placed> placed;
    // Indices into placed, not pointers, since placed may reallocate as it grows.
    std::vector<size_t> row;
    int x = 0, y = 0, rowHeight = 0;
    auto finishRow = [&] {
        if (row.empty())
            return;
        // What the row leaves goes to its expanding children, in equal shares.
        int expanding = 0;
        for (size_t i : row)
            expanding += placed[i].child->compute_expand(Gtk::Orientation::HORIZONTAL) ? 1 : 0;
        // x already counts a spacing after the last child, so it is added back. With width 300,
        // spacing 10 and two expanding children of 100 and 80, x is 200 and 110 is left: each
        // gains 55, and the second moves from 110 to 165 and ends at 300.
        const int left = std::max(0, width - x + m_spacing);
        int shift = 0;
        for (size_t i : row) {
            placed[i].x += shift;
            if (expanding && placed[i].child->compute_expand(Gtk::Orientation::HORIZONTAL)) {
                // Whole pixels only: a remainder stays empty at the row's end.
                const int share = left / expanding;
                placed[i].width += share;
                shift += share;
            }
            placed[i].y = y;
            placed[i].height = rowHeight;
        }
        y += rowHeight + m_lineSpacing;
        row.clear();
        x = 0;
        rowHeight = 0;
    };
    for (auto* child : m_children) {
        if (!child->get_visible())
            continue;
        int minimum = 0, natural = 0, ignored = 0;
        child->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
        // A child never goes below its minimum, so one wider than the box overflows it on a row of
        // its own.
        const int childWidth = std::max(minimum, std::min(natural, width));
        if (!row.empty() && x + childWidth > width)
            finishRow();
        int childHeight = 0;
        child->measure(Gtk::Orientation::VERTICAL, childWidth, childHeight, ignored, ignored, ignored);
        int naturalHeight = 0;
        child->measure(Gtk::Orientation::VERTICAL, childWidth, ignored, naturalHeight, ignored, ignored);
        placed.push_back({child, x, 0, childWidth, naturalHeight});
        row.push_back(placed.size() - 1);
        rowHeight = std::max(rowHeight, naturalHeight);
        x += childWidth + m_spacing;
    }
    finishRow();
    // Takes off the line spacing added after the last row; with no visible children the result
    // would be negative, hence the clamp.
    height = std::max(0, y - m_lineSpacing);
    return placed;
}

void WrapBox::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // At the least, the widest child on a row of its own; at best, all on one row.
        int shown = 0;
        for (auto* child : m_children) {
            if (!child->get_visible())
                continue;
            int childMinimum = 0, childNatural = 0, ignored = 0;
            child->measure(orientation, -1, childMinimum, childNatural, ignored, ignored);
            minimum = std::max(minimum, childMinimum);
            natural += childNatural;
            ++shown;
        }
        natural += std::max(0, shown - 1) * m_spacing;
        return;
    }
    // With no width given, the height is that of the natural width, where everything fits on one
    // row.
    if (forSize < 0) {
        int ignored = 0, widest = 0;
        measure_vfunc(Gtk::Orientation::HORIZONTAL, -1, ignored, widest, ignored, ignored);
        forSize = widest;
    }
    int height = 0;
    place(forSize, height);
    minimum = natural = height;
}

void WrapBox::size_allocate_vfunc(int width, int, int)
{
    int height = 0;
    const bool mirrored = get_direction() == Gtk::TextDirection::RTL;
    // Starts below any real y, so the first row, at 0, is counted.
    int lastY = -1;
    m_rows = 0;
    for (const auto& p : place(width, height)) {
        if (p.y != lastY) {
            ++m_rows;
            lastY = p.y;
        }
        // Each child stands centred on its row, at its natural height.
        int childHeight = 0, ignored = 0;
        // Measured again because a child widened by its share may now need less height.
        p.child->measure(Gtk::Orientation::VERTICAL, p.width, ignored, childHeight, ignored, ignored);
        childHeight = std::min(childHeight, p.height);
        const int x = mirrored ? width - p.x - p.width : p.x;
        p.child->size_allocate(Gtk::Allocation(x, p.y + (p.height - childHeight) / 2, p.width, childHeight), -1);
    }
}

} // namespace vimek::gtk
