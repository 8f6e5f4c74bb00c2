#pragma once

#include "platform/JsonCodec.h"
#include "tabtools/TidyTabs.h"

#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class Browser;
class Tab;

extern const char* const tabCommandSystemPrompt;

// The line of one tab in a command's list: "3. Title (host) [space: Work] [current]".
std::string describeTabForCommand(size_t index, const Tab& tab, const Browser& window);
// The model's message for a typed request over the window's tabs.
std::string tabCommandMessage(const std::string& request, const Browser& window, const std::vector<Tab*>& tabs);

// Carries out at most twelve of the model's actions on the listed tabs (held by id: a tab
// closed meanwhile is skipped); archiving says so with Undo, followed by what the model
// said (`say`) in the same toast. A folder named like one the space has is that folder.
void performTabActions(const std::vector<json::Json>& actions, const std::vector<Uuid>& tabs, Browser& window,
    const std::string& say = {});
// Reads the model's reply and carries it out; the toast says what was done, or why not.
void runTabCommandReply(std::string_view reply, const std::vector<Uuid>& tabs, Browser& window);

// Sends a typed request ("close the video tabs") to the model and carries out its answer.
void startTabCommand(const std::string& request, Browser& window, TidyServices services);

} // namespace vimek
