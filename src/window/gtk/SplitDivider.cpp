#include "window/gtk/SplitDivider.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"
#include "window/SplitGeometry.h"

#include <gdkmm/event.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/gesturedrag.h>
#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>

#include <sigc++/adaptors/track_obj.h>

#include <gtk/gtk.h>

#include <cmath>

namespace vimek::gtk {

namespace {

constexpr double gripWidth = 3;
constexpr double gripHeight = 40;
constexpr double gripOpacity = 0.35;

} // namespace

SplitDivider::SplitDivider(Browser& browser)
    : m_browser(browser)
{
    // A separator that takes the focus is the toolkit's form of a splitter; it carries the
    // left pane's share as its value.
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_SEPARATOR, nullptr);
    add_css_class("vimek-split-divider");
    set_content_width(SplitGeometry::dividerWidth);
    set_size_request(SplitGeometry::dividerWidth, -1);
    set_vexpand(true);
    set_focusable(true);
    gtk_widget_set_cursor_from_name(GTK_WIDGET(gobj()), "ew-resize");
    set_tooltip_text("Drag to resize · double-click for half and half");
    setAccessibleLabel(*this, "Split divider");
    set_draw_func(sigc::mem_fun(*this, &SplitDivider::draw));

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) {
        m_hover = true;
        queue_draw();
    });
    motion->signal_leave().connect([this] {
        m_hover = false;
        queue_draw();
    });
    add_controller(motion);

    // The distance is read from the window's coordinates: the divider moves under the
    // pointer while it is dragged, so its own coordinates would shift with it.
    auto drag = Gtk::GestureDrag::create();
    drag->signal_drag_begin().connect([this, g = drag.get()](double, double) {
        m_startRatio.reset();
        double y = 0;
        if (auto event = g->get_last_event(g->get_current_sequence()))
            event->get_position(m_startX, y);
    });
    drag->signal_drag_update().connect([this, g = drag.get()](double, double) {
        auto event = g->get_last_event(g->get_current_sequence());
        if (!event)
            return;
        double x = 0, y = 0;
        event->get_position(x, y);
        if (x == m_startX && !m_dragging)
            return;
        m_dragging = true;
        if (!m_startRatio)
            m_startRatio = m_browser.splitRatio();
        m_browser.setSplitRatio(SplitGeometry::dragRatio(*m_startRatio, x - m_startX, splitWidth()));
        queue_draw();
    });
    drag->signal_drag_end().connect([this](double, double) {
        m_dragging = false;
        m_startRatio.reset();
        queue_draw();
    });
    add_controller(drag);

    // The toolkit counts a press as the next of a double-click by where it falls on the
    // strip, and the strip moves: after a drag or an arrow key, a press soon after on the
    // strip's new place would even the panes though the pointer is far from the first press.
    // So a press counts as the next only where it falls near the first on the window.
    auto click = Gtk::GestureClick::create();
    click->signal_pressed().connect([this, g = click.get()](int count, double, double) {
        grab_focus();
        double x = 0, y = 0;
        if (auto event = g->get_current_event())
            event->get_position(x, y);
        const double near = get_settings()->property_gtk_double_click_distance().get_value();
        const bool next = count > 1 && m_firstPress && std::abs(x - m_firstPress->first) < near
            && std::abs(y - m_firstPress->second) < near;
        if (!next) {
            m_firstPress = std::pair(x, y);
            m_presses = 0;
        }
        if (++m_presses == 2)
            m_browser.setSplitRatio(0.5);
    });
    add_controller(click);

    // The toolkit offers no increment action to assistive tools here; the arrow keys on
    // the focused divider do the same.
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            int direction = key == GDK_KEY_Left || key == GDK_KEY_KP_Left ? -1
                : key == GDK_KEY_Right || key == GDK_KEY_KP_Right         ? 1
                                                                          : 0;
            if (direction == 0)
                return false;
            m_browser.setSplitRatio(SplitGeometry::stepRatio(m_browser.splitRatio(), direction));
            return true;
        },
        false);
    add_controller(keys);

    m_changed = m_browser.signalChanged().connect(sigc::track_obj([this] { updateValue(); }, *this));
    updateValue();
}

SplitDivider::~SplitDivider() { m_changed.disconnect(); }

double SplitDivider::splitWidth() const
{
    const Gtk::Widget* panes = get_parent();
    return panes ? panes->get_width() : get_width();
}

void SplitDivider::updateValue()
{
    double ratio = m_browser.splitRatio();
    if (ratio == m_shownRatio)
        return;
    m_shownRatio = ratio;
    std::string text = SplitGeometry::percentText(ratio);
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_VALUE_MIN,
        Browser::splitRatioMin * 100, GTK_ACCESSIBLE_PROPERTY_VALUE_MAX, Browser::splitRatioMax * 100,
        GTK_ACCESSIBLE_PROPERTY_VALUE_NOW, ratio * 100, GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT, text.c_str(), -1);
    // The desktop's screen reader reads values only of the toolkit's own range widgets, so
    // the share is its description too.
    setAccessibleDescription(*this, text);
}

void SplitDivider::draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height)
{
    if (!m_hover && !m_dragging)
        return;
    Gdk::RGBA ink = get_style_context()->get_color();
    double x = (width - gripWidth) / 2, y = (height - gripHeight) / 2, r = gripWidth / 2;
    cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), gripOpacity);
    cr->arc(x + r, y + r, r, M_PI, 2 * M_PI);
    cr->arc(x + r, y + gripHeight - r, r, 0, M_PI);
    cr->close_path();
    cr->fill();
}

} // namespace vimek::gtk
