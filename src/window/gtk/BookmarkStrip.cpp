#include "window/gtk/BookmarkStrip.h"

#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"

#include <algorithm>

namespace vimek::gtk {

BookmarkStrip::BookmarkStrip(std::function<void(Gtk::Widget&, std::size_t)> overflow)
    : m_onOverflow(std::move(overflow))
{
    set_overflow(Gtk::Overflow::HIDDEN);
    m_overflow.set_has_frame(false);
    m_overflow.set_focus_on_click(false);
    m_overflow.set_icon_name(iconNameForSymbol("ellipsis"));
    m_overflow.add_css_class("vimek-bookmarks-overflow");
    m_overflow.set_tooltip_text("More bookmarks");
    setAccessibleLabel(m_overflow, "More bookmarks");
    m_overflow.set_parent(*this);
    m_overflow.set_child_visible(false);
    m_overflow.signal_clicked().connect([this] {
        if (m_onOverflow)
            m_onOverflow(m_overflow, m_shown);
    });
    // The toolkit checks that a widget has no children left before this object's own
    // destructor runs: they leave as the widget is destroyed.
    signal_destroy().connect([this] { releaseChildren(); });
}

BookmarkStrip::~BookmarkStrip() { releaseChildren(); }

void BookmarkStrip::releaseChildren()
{
    for (auto& item : m_items)
        if (item->get_parent())
            item->unparent();
    if (m_overflow.get_parent())
        m_overflow.unparent();
}

void BookmarkStrip::setItems(std::vector<std::shared_ptr<Gtk::Widget>> items, std::size_t total)
{
    for (auto& old : m_items)
        if (std::find(items.begin(), items.end(), old) == items.end())
            old->unparent();
    // In the new order, each before the overflow button.
    for (auto& item : items) {
        if (item->get_parent() == this)
            item->unparent();
        item->insert_before(*this, m_overflow);
    }
    m_items = std::move(items);
    m_total = std::max(total, m_items.size());
    queue_resize();
}

Gtk::SizeRequestMode BookmarkStrip::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void BookmarkStrip::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline,
    int& naturalBaseline) const
{
    minimumBaseline = naturalBaseline = -1;
    int overflowMin = 0, overflowNat = 0, unusedMin = 0, unusedNat = 0;
    m_overflow.measure(orientation, -1, overflowMin, overflowNat, unusedMin, unusedNat);
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // Only the overflow button is needed: everything else can go into its menu.
        minimum = overflowMin;
        natural = 0;
        for (const auto& item : m_items) {
            int min = 0, nat = 0;
            item->measure(orientation, -1, min, nat, unusedMin, unusedNat);
            natural += nat + spacing;
        }
        if (m_total > m_items.size())
            natural += overflowNat;
        natural = std::max(natural, minimum);
        return;
    }
    minimum = overflowMin;
    natural = overflowNat;
    for (const auto& item : m_items) {
        int min = 0, nat = 0;
        item->measure(orientation, -1, min, nat, unusedMin, unusedNat);
        minimum = std::max(minimum, min);
        natural = std::max(natural, nat);
    }
}

void BookmarkStrip::size_allocate_vfunc(int width, int height, int)
{
    int unusedMin = 0, unusedNat = 0, min = 0, overflowWidth = 0;
    m_overflow.measure(Gtk::Orientation::HORIZONTAL, -1, min, overflowWidth, unusedMin, unusedNat);
    std::vector<int> widths;
    widths.reserve(m_items.size());
    for (const auto& item : m_items) {
        int nat = 0;
        item->measure(Gtk::Orientation::HORIZONTAL, -1, min, nat, unusedMin, unusedNat);
        widths.push_back(nat);
    }
    // As many as fit whole; when some are left over, room is kept for the overflow button.
    std::size_t fit = 0;
    int x = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        bool last = i + 1 == m_items.size() && m_total == m_items.size();
        int needed = widths[i] + (last ? 0 : spacing + overflowWidth);
        if (x + needed > width)
            break;
        x += widths[i] + spacing;
        fit = i + 1;
    }
    m_shown = fit;
    // Right to left, the bar starts at the right edge and the overflow button ends it on
    // the left, as a box would lay them out.
    bool mirrored = get_direction() == Gtk::TextDirection::RTL;
    auto place = [&](Gtk::Widget& child, int at, int childWidth) {
        child.size_allocate(Gtk::Allocation(mirrored ? width - at - childWidth : at, 0, childWidth, height), -1);
    };
    x = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        bool shown = i < fit;
        if (m_items[i]->get_child_visible() != shown)
            m_items[i]->set_child_visible(shown);
        if (!shown)
            continue;
        place(*m_items[i], x, widths[i]);
        x += widths[i] + spacing;
    }
    bool overflowing = fit < m_total;
    if (m_overflow.get_child_visible() != overflowing)
        m_overflow.set_child_visible(overflowing);
    if (overflowing)
        // At the bar's far end, where other browsers keep it.
        place(m_overflow, std::max(0, width - overflowWidth), overflowWidth);
}

} // namespace vimek::gtk
