#pragma once

#include "platform/Error.h"
#include "tabtools/TidyTabs.h"

#include <map>
#include <string>
#include <string_view>

namespace vimek {

class Browser;

extern const char* const tabNamesSystemPrompt;

// The names the model gave, by the tab's position in the list (from 0): keys that are
// whole numbers within the list, non-blank names cut to 60 characters.
Result<std::map<size_t, std::string>> parseTabNames(std::string_view reply, size_t tabCount);
// The title without a trailing site name or decoration: "Understanding Hooks" for
// "Understanding Hooks | React Blog".
std::string shortTabName(std::string_view title);

// Gives the web tabs of the active space that have no name of their own a short one (one
// run at a time in the whole program); the toast offers Undo.
void renameTabs(Browser& window, TidyServices services);
bool renameRunning();
void resetRenameState();

} // namespace vimek
