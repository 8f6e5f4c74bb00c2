/*
 * Sizes two panes and a divider by hand from the browser's split ratio. The children are members,
 * not managed widgets, so the constructor parents them and the destructor has to unparent them. A
 * changed ratio only queues an allocation; size_allocate_vfunc() then reads the new value and
 * notes it in m_laidOutRatio, which lets unrelated browser changes pass without a layout.
 */
#include "window/gtk/SplitPanes.h"

#include "model/Browser.h"
#include "window/SplitGeometry.h"

#include <sigc++/adaptors/track_obj.h>

#include <algorithm>
#include <cmath>

namespace vimek::gtk {

SplitPanes::SplitPanes(Browser& browser, const WindowContext& context)
    : m_browser(browser)
    , m_left(browser, context)
    , m_divider(browser)
    , m_right(browser, context)
{
    set_hexpand(true);
    set_vexpand(true);
    add_css_class("vimek-split");
    // The divider is the last child, so it lies over both panes: the whole strip takes
    // the pointer even where a pane's content reaches into it.
    m_left.set_parent(*this);
    m_right.set_parent(*this);
    m_divider.set_parent(*this);
    // Only the share matters here; every other change reaches the panes through show().
    m_changed = m_browser.signalChanged().connect(sigc::track_obj(
        [this] {
            if (m_browser.splitRatio() != m_laidOutRatio)
                queue_allocate();
        },
        *this));
}

SplitPanes::~SplitPanes()
{
    m_changed.disconnect();
    m_left.unparent();
    m_divider.unparent();
    m_right.unparent();
}

void SplitPanes::show(Tab* left, Tab* right)
{
    m_left.show(left, right);
    m_right.show(right, left);
}

// Width and height do not depend on each other, so measuring ignores the size it is given and
// passes -1 on.
Gtk::SizeRequestMode SplitPanes::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void SplitPanes::measure_vfunc(
    Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline, int& naturalBaseline) const
{
    minimumBaseline = naturalBaseline = -1;
    int min = 0, nat = 0;
    for (const Gtk::Widget* child : {static_cast<const Gtk::Widget*>(&m_left), static_cast<const Gtk::Widget*>(&m_right)}) {
        int cmin = 0, cnat = 0, b1 = 0, b2 = 0;
        child->measure(orientation, -1, cmin, cnat, b1, b2);
        if (orientation == Gtk::Orientation::HORIZONTAL) {
            min += cmin;
            nat += cnat;
        } else {
            min = std::max(min, cmin);
            nat = std::max(nat, cnat);
        }
    }
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // Widths add up while heights take the larger: panes with minimum widths of 300 and 200
        // and a divider of 8 need 508.
        min += SplitGeometry::dividerWidth;
        nat += SplitGeometry::dividerWidth;
    }
    minimum = min;
    // GTK expects a natural size no smaller than the minimum.
    natural = std::max(min, nat);
}

void SplitPanes::size_allocate_vfunc(int width, int height, int baseline)
{
    m_laidOutRatio = m_browser.splitRatio();
    int leftWidth = static_cast<int>(std::lround(SplitGeometry::leftPaneWidth(width, m_laidOutRatio)));
    // The divider and then the right pane take what is left, down to 0 and never negative. With a
    // width of 1000 and a left pane of 496 they get 8 and 496; with a width of 5 and a left pane
    // of 0, they get 5 and 0.
    int dividerWidth = std::min(SplitGeometry::dividerWidth, std::max(width - leftWidth, 0));
    int rightWidth = std::max(width - leftWidth - dividerWidth, 0);
    m_left.size_allocate(Gtk::Allocation(0, 0, leftWidth, height), baseline);
    m_divider.size_allocate(Gtk::Allocation(leftWidth, 0, dividerWidth, height), baseline);
    m_right.size_allocate(Gtk::Allocation(leftWidth + dividerWidth, 0, rightWidth, height), baseline);
}

} // namespace vimek::gtk
