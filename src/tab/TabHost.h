#pragma once

#include "platform/TimeSource.h"
#include "platform/Uuid.h"
#include "tab/Page.h"
#include "tab/TabNavigationHost.h"

#include <memory>

namespace vimek {

class Tab;

// What a tab asks of the window that owns it. The window model implements it; a tab holds
// it weakly, so a tab that outlives its window (kept by an Undo) simply finds it gone.
// What the tab's navigation and page events need of the window is in TabNavigationHost.
class TabHost : public TabNavigationHost {
public:
    ~TabHost() override = default;

    // A save 1.5 s from now (address and title changes, finished loads).
    virtual void scheduleSave() = 0;
    // The memory saver's pass a little after the last finished load or tab switch.
    virtual void scheduleTrim() { }
    // A page for a tab of that space, with the space's website data store.
    virtual std::unique_ptr<Page> makePage(const Uuid& spaceID) = 0;
    // Whether the tab is the window's current tab.
    virtual bool isCurrentTab(const Tab& tab) const = 0;
    virtual TimeSource& time() = 0;
    // The tab was given a page (first shown, woken, or handed one).
    virtual void tabGotPage(Tab& tab) { (void)tab; }
};

} // namespace vimek
