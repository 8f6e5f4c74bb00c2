#pragma once

#include <sigc++/signal.h>

namespace vimek {

class Browser;
class Tab;

// What happens to ordinary windows and their tabs, for those who follow them from outside
// the window model (web extensions). Private windows and their tabs are never reported.
struct WindowEvents {
    // A window was made (before it shows anything).
    sigc::signal<void(Browser&)> windowOpened;
    // A tab got its page: from now on it can be seen and driven.
    sigc::signal<void(Browser&, Tab&)> tabGotPage;
    // A tab became its window's current tab; the one current before, or null.
    sigc::signal<void(Browser&, Tab&, Tab* previous)> tabActivated;
    // A tab that had a page is closing (still alive during the call).
    sigc::signal<void(Browser&, Tab&)> tabClosing;

    static WindowEvents& shared();
};

} // namespace vimek
