#pragma once

#include <sigc++/signal.h>

#include <cstddef>
#include <functional>

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// A store the page sums up in one row (the boosts, the routing rules), and the editor that
// opens from it.
struct StoreSummary {
    std::function<std::size_t()> count;
    sigc::signal<void()>* changed = nullptr;
    std::function<void()> open;
};

// The Sites page: the boosts, the hidden elements per site and the page zoom per site, as a
// list that makes rows only for the sites on screen and scrolls by itself.
Gtk::Widget* makeSitesSettingsPage(Browser& browser, const StoreSummary& boosts);
// "Air Traffic Control" under the Spaces page.
Gtk::Widget* makeRoutingSettingsSection(const StoreSummary& rules);

} // namespace vimek::gtk
