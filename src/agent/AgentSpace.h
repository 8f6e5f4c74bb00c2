#pragma once

#include "platform/Uuid.h"

namespace vimek {

class Browser;

// The space isolated runs work in: the window's "Agent" space with its own website data,
// made once (the user stays in the space they are in).
Uuid agentSpace(Browser& window);

} // namespace vimek
