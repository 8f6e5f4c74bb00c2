#pragma once

#include <sigc++/connection.h>

#include <functional>

namespace vimek {
class Browser;
class Tab;
}

namespace vimek::gtk {

// Calls `update` whenever the window model publishes a change or its current tab does,
// following the current tab as it changes. Views keep one and redraw from the model.
class CurrentTabWatch {
public:
    CurrentTabWatch(Browser& browser, std::function<void()> update);
    ~CurrentTabWatch();
    CurrentTabWatch(const CurrentTabWatch&) = delete;
    CurrentTabWatch& operator=(const CurrentTabWatch&) = delete;

private:
    void follow();

    Browser& m_browser;
    std::function<void()> m_update;
    const Tab* m_tab = nullptr;
    sigc::connection m_browserChanged;
    sigc::connection m_tabChanged;
};

} // namespace vimek::gtk
