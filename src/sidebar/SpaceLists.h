#pragma once

#include "platform/Uuid.h"

#include <functional>
#include <utility>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// What one space's page of the column lists, by the window model's rules: its pinned tabs
// (not favorites), each folder's unpinned tabs, and today's tabs (neither pinned nor in one
// of its folders), all in window order. For the active space these are the window's own
// pinnedTabs() and sidebarTabs(); the column keeps a page per space, so that the page it
// slides away from still shows its own space.
struct SpaceLists {
    std::vector<Tab*> pinned;
    std::vector<std::pair<Uuid, std::vector<Tab*>>> folders;
    std::vector<Tab*> loose;
};

// `eachTab`, when given, is shown every tab of the window in window order as the lists are
// made, so that a caller that needs something of every tab reads the tabs only once.
SpaceLists spaceLists(const Browser& browser, const Uuid& spaceID, const std::function<void(const Tab&)>& eachTab = {});

} // namespace vimek
