/*
 * Finds the agent's space by name and separate website data together, so a space merely named
 * "Agent" is passed over, or else adds one.
 */
#include "agent/AgentSpace.h"

#include "model/Browser.h"

namespace vimek {

Uuid agentSpace(Browser& window)
{
    for (const auto& space : window.spaces()) {
        if (space.name == "Agent" && space.hasOwnWebsiteData())
            return space.id;
    }
    // Noted before the new space is added and selected again at the end.
    const Uuid remembered = window.activeSpaceID();
    window.addSpace(std::string("Agent"), std::nullopt, std::string("sparkles"));
    const Uuid made = window.spaces().back().id;
    window.updateSpace(made, [](Space& space) { space.separateProfile = true; });
    window.changed();
    window.selectSpace(remembered);
    return made;
}

} // namespace vimek
