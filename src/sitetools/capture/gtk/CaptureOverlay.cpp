/*
 * Draws the dimming layer for choosing a capture area and turns a drag or a key press into a call
 * to finishCaptureArea(). The browser's captureOverlay() state decides whether the layer is up,
 * and sync() follows it on each change signal. During a drag, m_start holds the fixed corner and
 * m_selection the current rectangle, which draw() leaves undimmed. Both are cleared whenever the
 * layer appears or disappears.
 */
#include "sitetools/capture/gtk/CaptureOverlay.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/CairoShapes.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gesturedrag.h>
#include <pangomm/layout.h>

#include <algorithm>
#include <cmath>

namespace vimek::gtk {

namespace {

constexpr const char* hint = "Drag to capture an area   ·   Space: whole page   ·   Esc: cancel";

// White text in a dark pill whose top left is at (x, y).
void label(const Cairo::RefPtr<Cairo::Context>& cr, Gtk::Widget& widget, const std::string& text, double x, double y)
{
    auto layout = widget.create_pango_layout(text);
    Pango::FontDescription font;
    font.set_size(12 * PANGO_SCALE);
    font.set_weight(Pango::Weight::MEDIUM);
    layout->set_font_description(font);
    int tw = 0, th = 0;
    layout->get_pixel_size(tw, th);
    // The extra 20 and 10 are the padding of both sides together, matching the (10, 5) offset of
    // the text below. Text of 100 × 16 gives a pill of 120 × 26 with radius 13.
    const double w = tw + 20, h = th + 10, r = h / 2;
    roundedRectangle(cr, x, y, w, h, r);
    cr->set_source_rgba(0, 0, 0, 0.78);
    cr->fill();
    cr->set_source_rgb(1, 1, 1);
    cr->move_to(x + 10, y + 5);
    layout->show_in_cairo_context(cr);
}

} // namespace

CaptureOverlay::CaptureOverlay(Browser& browser, std::function<Gtk::Widget*()> page)
    : m_browser(browser)
    , m_page(std::move(page))
{
    add_css_class("vimek-capture-overlay");
    set_hexpand(true);
    set_vexpand(true);
    // The key controller sits on this widget, so Space and Escape reach it only while it can hold
    // the focus that sync() grabs.
    set_focusable(true);
    set_can_focus(true);
    set_cursor(Gdk::Cursor::create("crosshair"));
    setAccessibleLabel(*this, "Capture an Area");
    setAccessibleDescription(*this, hint);
    set_draw_func(sigc::mem_fun(*this, &CaptureOverlay::draw));

    auto drag = Gtk::GestureDrag::create();
    drag->signal_drag_begin().connect([this](double x, double y) {
        m_start = {std::clamp(x, 0.0, double(get_width())), std::clamp(y, 0.0, double(get_height()))};
        m_selection.reset();
        queue_draw();
    });
    drag->signal_drag_update().connect([this](double dx, double dy) {
        if (!m_start)
            return;
        // GTK reports offsets from where the drag began, so the start is added back to get the end
        // point. dragSelection() then keeps that end inside the overlay.
        m_selection = dragSelection(m_start->first, m_start->second, m_start->first + dx, m_start->second + dy, get_width(), get_height());
        queue_draw();
    });
    drag->signal_drag_end().connect([this](double, double) {
        // A plain click may bring no update, which leaves m_selection empty, so it is tested
        // before its size.
        if (m_selection && selectionCaptures(*m_selection)) {
            finish(*m_selection);
            return;
        }
        // A click or a slip of the hand: the overlay stays for another try.
        m_selection.reset();
        queue_draw();
    });
    add_controller(drag);

    auto keys = Gtk::EventControllerKey::create();
    // Returning true stops the key here, so Space does not also act on another widget. Other keys
    // pass on.
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key == GDK_KEY_space) {
                m_browser.finishCaptureArea(Browser::CaptureEnd::WholePage);
                return true;
            }
            if (key == GDK_KEY_Escape) {
                m_browser.finishCaptureArea(Browser::CaptureEnd::Cancel);
                return true;
            }
            return false;
        },
        false);
    add_controller(keys);

    // Hidden first, so that the sync() below compares against a known state and opens the layer if
    // a capture is already under way.
    set_visible(false);
    m_changed = m_browser.signalChanged().connect([this] { sync(); });
    sync();
}

CaptureOverlay::~CaptureOverlay() { m_changed.disconnect(); }

void CaptureOverlay::sync()
{
    const bool on = m_browser.captureOverlay();
    // Visibility doubles as the remembered state. Change signals that leave it alone return here,
    // so they do not wipe a drag in progress.
    if (on == get_visible())
        return;
    m_start.reset();
    m_selection.reset();
    set_visible(on);
    // Focus comes after set_visible() because a hidden widget cannot take it.
    if (on)
        grab_focus();
}

void CaptureOverlay::finish(const CaptureRect& area)
{
    // The page may sit a little inside the overlay (the card's margin): give the area in
    // the page's own points.
    double x = area.x, y = area.y;
    // Only the origin moves; width and height stay as dragged. With the page inset by 8 points, x
    // 100 becomes 92. Without a page widget, or if the translation fails, the overlay's own
    // coordinates are used.
    if (Gtk::Widget* page = m_page ? m_page() : nullptr) {
        double px = 0, py = 0;
        if (translate_coordinates(*page, area.x, area.y, px, py)) {
            x = px;
            y = py;
        }
    }
    m_browser.finishCaptureArea(Browser::CaptureEnd::Area, x, y, area.width, area.height);
}

void CaptureOverlay::draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height)
{
    // With the even-odd rule the selection, lying inside the outer rectangle, counts twice and
    // stays clear. The default winding rule would dim it too.
    cr->set_fill_rule(Cairo::Context::FillRule::EVEN_ODD);
    cr->rectangle(0, 0, width, height);
    if (m_selection)
        cr->rectangle(m_selection->x, m_selection->y, m_selection->width, m_selection->height);
    cr->set_source_rgba(0, 0, 0, m_selection ? 0.38 : 0.18);
    cr->fill();
    if (!m_selection) {
        label(cr, *this, hint, width / 2.0 - 190, 18);
        return;
    }
    const auto& s = *m_selection;
    cr->set_source_rgb(1, 1, 1);
    cr->set_line_width(1.5);
    cr->rectangle(s.x, s.y, s.width, s.height);
    cr->stroke();
    const std::string size = std::to_string(int(s.width)) + " × " + std::to_string(int(s.height));
    // The size label sits below the selection's bottom-right corner but is held back near the
    // edges. In an 800 × 600 overlay, a selection ending at (780, 590) puts it at (710, 572).
    label(cr, *this, size, std::min(s.x + s.width, width - 90.0), std::min(s.y + s.height + 8, height - 28.0));
}

} // namespace vimek::gtk
