#include "settings/welcome/gtk/WelcomeColumnHolder.h"

namespace vimek::gtk {

namespace {

// The toolkit's own handling of a new look, which the holder's runs before.
void (*toolkitStyled)(GtkWidget*, GtkCssStyleChange*) = nullptr;

} // namespace

WelcomeColumnHolder::WelcomeColumnHolder(Gtk::Widget& column)
    : Glib::ObjectBase("VimekWelcomeColumnHolder")
    , WidthFirst(column)
{
    // The bindings offer no handler for a widget's new look; the holder's class takes it
    // from the toolkit's.
    auto* widgetClass = GTK_WIDGET_CLASS(G_OBJECT_GET_CLASS(gobj()));
    if (widgetClass->css_changed != &WelcomeColumnHolder::styled) {
        toolkitStyled = widgetClass->css_changed;
        widgetClass->css_changed = &WelcomeColumnHolder::styled;
    }
}

WelcomeColumnHolder::~WelcomeColumnHolder() { stopWaiting(); }

void WelcomeColumnHolder::styled(GtkWidget* widget, GtkCssStyleChange* change)
{
    if (toolkitStyled)
        toolkitStyled(widget, change);
    auto* holder = dynamic_cast<WelcomeColumnHolder*>(Glib::ObjectBase::_get_current_wrapper(G_OBJECT(widget)));
    if (!holder || !holder->m_clock)
        return;
    // The column is styled now: whatever was answered before is asked again.
    holder->stopWaiting();
    holder->queue_resize();
}

void WelcomeColumnHolder::on_map()
{
    WidthFirst::on_map();
    // Only in a window that has drawn before: one being shown, which has not, takes its first
    // size from what its content asks for, and that answer must be the real one.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(gobj());
    if (m_clock || !clock || gdk_frame_clock_get_frame_counter(clock) < 0)
        return;
    m_clock = GDK_FRAME_CLOCK(g_object_ref(clock));
    // Should a frame end without styling the column, it is asked again for the next.
    m_afterPaint = g_signal_connect(m_clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer self) {
        auto* holder = static_cast<WelcomeColumnHolder*>(self);
        holder->stopWaiting();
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
    g_signal_handler_disconnect(m_clock, m_afterPaint);
    g_object_unref(m_clock);
    m_clock = nullptr;
    m_afterPaint = 0;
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
