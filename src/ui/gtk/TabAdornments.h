#pragma once

#include <functional>
#include <memory>

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
class Tab;
}

namespace vimek::gtk {

// A view laid over part of a tab's views by a feature above the window views (the agent's
// glow over the page, its badge on the favicon). It follows whichever tab its host shows.
class TabAdornment {
public:
    virtual ~TabAdornment() = default;
    virtual Gtk::Widget& widget() = 0;
    // A second layer laid over the first, placed by its own alignment; none by default.
    virtual Gtk::Widget* upperWidget() { return nullptr; }
    virtual void show(Tab* tab) = 0;
};

// Set once at start-up; a host with no factory shows nothing extra.
struct TabAdornments {
    std::function<std::unique_ptr<TabAdornment>(Browser&)> pageOverlay;
    std::function<std::unique_ptr<TabAdornment>(Browser&)> faviconBadge;

    static TabAdornments& shared();
};

} // namespace vimek::gtk
