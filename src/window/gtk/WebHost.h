#pragma once

#include "window/gtk/WindowContext.h"

#include <gtkmm/box.h>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

namespace vimek {
class Tab;
}

namespace vimek::gtk {

// Puts a tab's web view into the window. The view belongs to the tab's page, not to the
// host: the host only adopts it (moving it out of any other host without reloading it),
// and lets the page take it away again when the tab sleeps or closes. A page that had the
// keyboard as it moved keeps it in its new host.
class WebHost : public Gtk::Box {
public:
    explicit WebHost(const WindowContext& context);

    // Loads the tab when it has no page yet, then adopts its page's view when it is not
    // already here. Null shows nothing.
    void show(Tab* tab);
    const Gtk::Widget* hosted() const { return get_first_child(); }

    // Ctrl with the wheel (or a touchpad's scroll) over the page zooms it: emitted with +1
    // per step in and -1 per step out. The page never sees these scrolls.
    sigc::signal<void(int)>& zoomSteps() { return m_zoomSteps; }

    ~WebHost() override { m_keepKeyboard.disconnect(); }

private:
    void keepKeyboard(GtkWidget* view);

    const WindowContext& m_context;
    sigc::connection m_keepKeyboard;
    sigc::signal<void(int)> m_zoomSteps;
    // A touchpad reports a scroll in small parts; they add up to whole steps.
    double m_zoomScroll = 0;
};

} // namespace vimek::gtk
