#include "settings/welcome/gtk/WelcomeColumnHolder.h"

#include <gtk/gtk.h>

namespace vimek::gtk {

WelcomeColumnHolder::WelcomeColumnHolder(Gtk::Widget& column)
    : Glib::ObjectBase("VimekWelcomeColumnHolder")
    , WidthFirst(column)
{
}

WelcomeColumnHolder::~WelcomeColumnHolder() { stopWaiting(); }

void WelcomeColumnHolder::on_map()
{
    WidthFirst::on_map();
    // Only in a window that has drawn before: one being shown, which has not, takes its first
    // size from what its content asks for, and that answer must be the real one.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(gobj());
    if (m_clock || !clock || gdk_frame_clock_get_frame_counter(clock) < 0)
        return;
    m_clock = GDK_FRAME_CLOCK(g_object_ref(clock));
    m_beforePaint = g_signal_connect(m_clock, "before-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer self) {
        auto* holder = static_cast<WelcomeColumnHolder*>(self);
        holder->stopWaiting();
        // The frame now starting styles the column; whatever was answered before is asked again.
        holder->queue_resize();
    }), this);
}

void WelcomeColumnHolder::on_unmap()
{
    stopWaiting();
    WidthFirst::on_unmap();
}

void WelcomeColumnHolder::stopWaiting()
{
    if (!m_clock)
        return;
    g_signal_handler_disconnect(m_clock, m_beforePaint);
    g_object_unref(m_clock);
    m_clock = nullptr;
    m_beforePaint = 0;
}

void WelcomeColumnHolder::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    if (m_clock) {
        minimum = natural = 0;
        minimumBaseline = naturalBaseline = -1;
        return;
    }
    WidthFirst::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
}

} // namespace vimek::gtk
