#pragma once

#include "platform/Uuid.h"

#include <cstddef>
#include <functional>
#include <string>

namespace vimek {

// The longest question an agent's ask_user shows, in characters; a longer one is cut with
// an ellipsis.
inline constexpr std::size_t maxQuestionCharacters = 2000;

// The question an outside agent waits on (ask_user). The window views show it while it is
// posted; `reply` takes the user's answer, resumes the waiting call and takes the question
// down. Calling it again does nothing.
struct AgentQuestion {
    Uuid id;
    std::string text;
    std::function<void(const std::string& answer)> reply;
};

} // namespace vimek
