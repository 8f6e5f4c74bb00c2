/*
 * Keeps a progress ring in step with the running downloads. The change signal and a timer both
 * lead to sync(), which stores the fraction and queues a redraw; draw() runs later and reads only
 * that stored value.
 */
#include "window/gtk/DownloadsIndicator.h"

#include "downloads/DownloadTexts.h"
#include "ui/Theme.h"
#include "ui/gtk/Accessibility.h"

#include <glibmm/main.h>
#include <gtkmm/stylecontext.h>

#include <algorithm>
#include <cmath>

namespace vimek::gtk {

DownloadsIndicator::DownloadsIndicator(Downloads& downloads, std::function<void()> open)
    : m_downloads(downloads)
    , m_open(std::move(open))
{
    add_css_class("flat");
    add_css_class("vimek-downloads-ring");
    set_has_frame(false);
    m_ring.set_content_width(30);
    m_ring.set_content_height(30);
    m_ring.set_draw_func(sigc::mem_fun(*this, &DownloadsIndicator::draw));
    set_child(m_ring);
    setAccessibleLabel(*this, "Downloads");
    signal_clicked().connect([this] {
        if (m_open)
            m_open();
    });
    m_changed = m_downloads.changed().connect([this] { sync(); });
    // The manager never pushes progress; the ring reads it twice a second while shown.
    m_tick = Glib::signal_timeout().connect(
        [this] {
            // A hidden ring skips the work; the change signal is what brings it back.
            if (get_visible())
                sync();
            // Returning false would end the timer for good.
            return true;
        },
        500);
    // Sets the first visibility, so downloads already running show at once.
    sync();
}

DownloadsIndicator::~DownloadsIndicator()
{
    m_changed.disconnect();
    // The timer's handler holds this object, so it must not outlive it.
    m_tick.disconnect();
}

void DownloadsIndicator::sync()
{
    auto ring = downloadsRing(m_downloads.items(), [this](const Uuid& id) { return m_downloads.progress(id); });
    set_visible(ring.shown());
    if (!ring.shown())
        return;
    m_fraction = ring.fraction;
    set_tooltip_text(ring.tooltip());
    setAccessibleDescription(*this, ring.tooltip());
    m_ring.queue_draw();
}

void DownloadsIndicator::draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height)
{
    // GTK 4.8 reads the text colour through the style context.
    auto colour = get_style_context()->get_color();
    double cx = width / 2.0;
    double cy = height / 2.0;
    // Half the line width comes off, so the stroke's outer edge lies 9 from the centre: 7.75 +
    // 1.25.
    double radius = 9.0 - 1.25;
    cr->set_line_width(2.5);

    cr->set_source_rgba(colour.get_red(), colour.get_green(), colour.get_blue(), 0.15);
    cr->set_line_cap(Cairo::Context::LineCap::BUTT);
    cr->arc(cx, cy, radius, 0, 2 * M_PI);
    cr->stroke();

    // Progress starts at the top and runs clockwise; a short arc shows even at 0 %.
    double shown = std::max(m_fraction, 0.04);
    cr->set_source_rgba(themeAccent.red, themeAccent.green, themeAccent.blue, themeAccent.alpha);
    cr->set_line_cap(Cairo::Context::LineCap::ROUND);
    // A fraction of 0.25 runs from -90° to 0°, from the top to three o'clock; the least, 0.04,
    // spans 14.4°.
    cr->arc(cx, cy, radius, -M_PI / 2, -M_PI / 2 + shown * 2 * M_PI);
    cr->stroke();

    // The arrow inside the ring.
    cr->set_source_rgba(colour.get_red(), colour.get_green(), colour.get_blue(), colour.get_alpha());
    cr->set_line_width(1.6);
    cr->set_line_cap(Cairo::Context::LineCap::ROUND);
    cr->move_to(cx, cy - 3.5);
    cr->line_to(cx, cy + 3);
    // A new subpath, so the shaft and the head go out in one stroke.
    cr->move_to(cx - 3, cy);
    cr->line_to(cx, cy + 3);
    cr->line_to(cx + 3, cy);
    cr->stroke();
}

} // namespace vimek::gtk
