#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// What the agent server asks the user in a modal dialog: an approval of a connecting agent,
// or a confirmation of a consequential action.
struct AgentPrompt {
    std::string icon;
    std::string title;
    std::string message;
    // Left to right; the answer names the chosen one by its index.
    std::vector<std::string> buttons;
    // The button that Escape chooses.
    std::optional<int> cancel;
};

// Shows an AgentPrompt and reports the index of the chosen button. The window side brings
// the application to the front, shows one dialog at a time per window, and answers with the
// cancel index when no window can show it.
class AgentPrompter {
public:
    virtual ~AgentPrompter() = default;
    virtual void present(const AgentPrompt& prompt, std::function<void(int button)> done) = 0;
};

} // namespace vimek
