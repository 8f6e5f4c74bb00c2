#pragma once

#include "window/gtk/WindowContext.h"

#include <gtkmm/box.h>

namespace vimek {
class Tab;
}

namespace vimek::gtk {

// Puts a tab's web view into the window. The view belongs to the tab's page, not to the
// host: the host only adopts it (moving it out of any other host without reloading it),
// and lets the page take it away again when the tab sleeps or closes.
class WebHost : public Gtk::Box {
public:
    explicit WebHost(const WindowContext& context);

    // Loads the tab when it has no page yet, then adopts its page's view when it is not
    // already here. Null shows nothing.
    void show(Tab* tab);
    const Gtk::Widget* hosted() const { return get_first_child(); }

private:
    const WindowContext& m_context;
};

} // namespace vimek::gtk
