#pragma once

#include <gio/gio.h>

namespace vimek {

// The actions a tab row gives the list item that holds it, "close" and "rename", as one
// small object of GIO's action-group interface. A long column makes a row for each item on
// screen, and a plain action group costs three objects, a table and six signal connections
// per row; this is one object. `run` is called with `owner` and the action's name.
using TabRowActionRunner = void (*)(void* owner, const char* name);
GActionGroup* makeTabRowActions(TabRowActionRunner run, void* owner);
// Turns both actions off for good: an item that outlives its row keeps a group that acts on
// nothing, and tells its watchers so.
void retireTabRowActions(GActionGroup* actions);

} // namespace vimek
