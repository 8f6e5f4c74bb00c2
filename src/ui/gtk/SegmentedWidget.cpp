#include "ui/gtk/SegmentedWidget.h"

#include "ui/SegmentedLook.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/CairoShapes.h"

#include <gtkmm/label.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <numbers>

namespace vimek::gtk {

namespace {

constexpr Curve indicatorSpring = Curve::spring(0.28, 0.85);

} // namespace

SegmentedWidget::SegmentedWidget()
    : Glib::ObjectBase("VimekSegmented")
    , Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_row(Gtk::Orientation::HORIZONTAL, int(SegmentedLook::gap))
    , m_indicatorX(*this, 0, [this] { redrawUnlessDrawing(); })
    , m_indicatorWidth(*this, 0, [this] { redrawUnlessDrawing(); })
{
    add_css_class("vimek-segmented");
    set_hexpand(true);
    // The segments sit in an inner row inset by the padding; this box draws the
    // background and the indicator around it.
    m_row.set_homogeneous(true);
    m_row.set_hexpand(true);
    m_row.set_margin(int(SegmentedLook::padding));
    append(m_row);
}

SegmentedWidget::~SegmentedWidget() = default;

void SegmentedWidget::setTitles(const std::vector<std::string>& titles)
{
    for (auto* segment : m_segments)
        m_row.remove(*segment);
    m_segments.clear();
    for (size_t i = 0; i < titles.size(); ++i) {
        auto* button = Gtk::make_managed<Gtk::Button>();
        button->add_css_class("vimek-segment");
        button->add_css_class("vimek-chromeless");
        button->set_hexpand(true);
        auto* label = Gtk::make_managed<Gtk::Label>(titles[i]);
        label->set_single_line_mode(true);
        label->set_ellipsize(Pango::EllipsizeMode::END);
        button->set_child(*label);
        setAccessibleLabel(*button, titles[i]);
        button->set_focus_on_click(false);
        button->signal_clicked().connect([this, i] { m_picked.emit(i); });
        m_row.append(*button);
        m_segments.push_back(button);
    }
    setSelected(m_selected && *m_selected < titles.size() ? m_selected : std::nullopt);
}

void SegmentedWidget::setSelected(std::optional<size_t> index)
{
    if (index && *index >= m_segments.size())
        index.reset();
    const bool moved = index != m_selected;
    m_selected = index;
    for (size_t i = 0; i < m_segments.size(); ++i) {
        auto* button = m_segments[i];
        const bool on = m_selected == i;
        if (on)
            button->add_css_class("vimek-selected");
        else
            button->remove_css_class("vimek-selected");
        gtk_accessible_update_state(GTK_ACCESSIBLE(button->gobj()), GTK_ACCESSIBLE_STATE_SELECTED, on ? TRUE : FALSE, -1);
    }
    if (moved)
        moveIndicator(true, get_width());
    queue_draw();
}

void SegmentedWidget::moveIndicator(bool animate, int width)
{
    if (!m_selected)
        return;
    auto slots = SegmentedLook::slots(width, static_cast<int>(m_segments.size()));
    if (slots.empty() || width <= 0)
        return;
    const auto slot = slots[*m_selected];
    // The first placement, and every resize, puts the indicator in place; only a change of
    // selection travels.
    if (animate && m_placed) {
        if (slot.x != m_indicatorX.target())
            m_indicatorX.animateTo(slot.x, indicatorSpring);
        if (slot.width != m_indicatorWidth.target())
            m_indicatorWidth.animateTo(slot.width, indicatorSpring);
    } else {
        m_indicatorX.jumpTo(slot.x);
        m_indicatorWidth.jumpTo(slot.width);
    }
    m_placed = true;
    m_placedWidth = width;
}

void SegmentedWidget::redrawUnlessDrawing()
{
    if (!m_drawing)
        queue_draw();
}

std::pair<double, double> SegmentedWidget::indicatorFrame() const
{
    return {m_indicatorX.value(), m_indicatorWidth.value()};
}

void SegmentedWidget::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    // The box's layout manager allocates it, so no allocation reaches this class: a new
    // width is seen here, in the first frame drawn at it. The indicator is placed at once
    // the first time and after a resize, and one on its way heads for where its segment is
    // now, so a page still taking its size never leaves it where the segment was.
    if (get_width() != m_placedWidth) {
        // This frame draws the indicator where it is put: asking for another from inside the
        // drawing would throw away the picture being made.
        m_drawing = true;
        moveIndicator(m_indicatorX.animating() || m_indicatorWidth.animating(), get_width());
        m_drawing = false;
    }
    const ColorScheme scheme = schemeOf(*this);
    {
        auto cr = snapshot->append_cairo(Gdk::Rectangle(0, 0, get_width(), get_height()));
        roundedRectangle(cr, 0, 0, get_width(), get_height(), SegmentedLook::radius);
        setSourceColor(cr, SegmentedLook::background(scheme));
        cr->fill();
        if (m_selected) {
            auto [x, w] = indicatorFrame();
            const double y = (get_height() - SegmentedLook::segmentHeight) / 2;
            const Shadow shadow = SegmentedLook::indicatorShadow();
            roundedRectangle(cr, x + shadow.dx, y + shadow.dy, w, SegmentedLook::segmentHeight, SegmentedLook::indicatorRadius);
            setSourceColor(cr, shadow.color);
            cr->fill();
            roundedRectangle(cr, x, y, w, SegmentedLook::segmentHeight, SegmentedLook::indicatorRadius);
            setSourceColor(cr, SegmentedLook::indicator(scheme));
            cr->fill();
        }
    }
    Gtk::Box::snapshot_vfunc(snapshot);
}

} // namespace vimek::gtk
