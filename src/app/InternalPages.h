#pragma once

#include "model/InternalPage.h"

#include <functional>
#include <string>

namespace vimek {

class Browser;

// The ways into the browser's own pages: the settings at a section and the welcome tour
// are shown in the front window in place of its web content, or in a new window when none
// is open.
class InternalPages {
public:
    struct Hooks {
        std::function<Browser*()> frontBrowser;
        // Opens an ordinary window and gives its model.
        std::function<Browser&()> openWindow;
        // Brings the window of the model forward.
        std::function<void(Browser&)> present;
    };

    explicit InternalPages(Hooks hooks);

    // Brings the front window forward (a new one when none is open), closes its palette
    // and shows the page there.
    void showInternalPage(const InternalPage& page);
    void showSettingsPane(const std::string& section) { showInternalPage(InternalPage::settings(section)); }
    void showWelcomeTour() { showInternalPage(InternalPage::welcome()); }

private:
    Hooks m_hooks;
};

} // namespace vimek
