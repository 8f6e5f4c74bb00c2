/*
 * Works out how much room the side panel asks for and where it is drawn. The slot reports a
 * minimum width of zero, then at allocation gives the panel a floor width, letting it overhang to
 * the left when the slot got less. The page's box reports a natural width no larger than its
 * minimum, so a parent sharing out width by natural size satisfies the panel first.
 */
#include "window/gtk/SidePanelSlot.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <utility>

namespace vimek::gtk {

// The floor is capped at the full width: with a width of 300 and a least of 360 it is 300, so a
// slot given its natural width never overhangs.
SidePanelSlot::SidePanelSlot(Gtk::Widget& panel, int width, int least, std::vector<const Gtk::Widget*> bars)
    : Glib::ObjectBase("VimekSidePanelSlot")
    , ChildHolder(panel)
    , m_width(width)
    , m_least(std::min(least, width))
    , m_bars(std::move(bars))
{
}

Gtk::SizeRequestMode SidePanelSlot::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void SidePanelSlot::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimumBaseline = naturalBaseline = -1;
    minimum = natural = 0;
    if (!held() || !held()->get_visible())
        return;
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // It asks for nothing and likes its width: the page beside it gives way to it first.
        natural = m_width;
        return;
    }
    // Height is measured at the fixed width, not at the size passed in, which is what the
    // constant-size request mode promises.
    int ignored = 0;
    held()->measure(orientation, m_width, minimum, natural, ignored, ignored);
}

void SidePanelSlot::size_allocate_vfunc(int width, int height, int baseline)
{
    if (!held() || !held()->get_visible())
        return;
    // Short of its least width, the panel reaches over the page's trailing edge, below the
    // window's bar.
    const int panelWidth = std::max(width, m_least);
    // In a slot 200 wide with a least width of 320, the panel gets x = -120 and starts below the
    // lowest visible bar. When it fits, the bars are ignored and top stays 0.
    int top = 0;
    for (const auto* bar : m_bars) {
        graphene_rect_t bounds;
        if (panelWidth > width && bar->get_visible()
            && gtk_widget_compute_bounds(const_cast<GtkWidget*>(bar->gobj()), GTK_WIDGET(gobj()), &bounds))
            top = std::max(top, std::clamp(static_cast<int>(bounds.origin.y + bounds.size.height), 0, height));
    }
    held()->size_allocate(Gtk::Allocation(width - panelWidth, top, panelWidth, height - top), baseline);
}

PageSideBox::PageSideBox()
    : Gtk::Box(Gtk::Orientation::VERTICAL)
{
}

void PageSideBox::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    Gtk::Box::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    if (orientation == Gtk::Orientation::HORIZONTAL)
        natural = minimum;
}

} // namespace vimek::gtk
