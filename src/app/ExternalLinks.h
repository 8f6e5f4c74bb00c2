#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vimek {

class Browser;

// Links handed over by other applications: `vimek URL…` on the command line, a second
// launch while the browser runs, and the desktop's default-browser handler. Until start-up
// has finished they wait in arrival order; afterwards each becomes a selected tab of the
// front window, which is then brought forward.
class ExternalLinks {
public:
    struct Hooks {
        // The window to act on, or null when no window is open.
        std::function<Browser*()> front;
        // Opens a new ordinary window and gives its model.
        std::function<Browser&()> newWindow;
        // Brings a window forward.
        std::function<void(Browser&)> present;
        // Shows a link in a mini window of `Browser` ("little" links); empty where there is
        // none, and those links become tabs.
        std::function<void(Browser&, const std::string&)> openLittle;
    };

    explicit ExternalLinks(Hooks hooks);

    bool ready() const { return m_ready; }
    const std::vector<std::string>& pending() const { return m_pending; }

    void open(const std::vector<std::string>& urls);
    // The second half of start-up: from now on links open at once, and the ones that
    // waited open in `first`, in order, each after the then current tab.
    void finishLaunching(Browser& first);

private:
    Hooks m_hooks;
    bool m_ready = false;
    std::vector<std::string> m_pending;
};

} // namespace vimek
