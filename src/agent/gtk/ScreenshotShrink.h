#pragma once

#include "agent/AgentRun.h"

#include <optional>
#include <string>

namespace vimek::gtk {

// A screenshot (PNG, base64) drawn on white, scaled down to at most `maxWidth` pixels and
// encoded as JPEG at quality 70 (base64); none when it can't be decoded or encoded.
std::optional<ShrunkImage> shrinkScreenshot(const std::string& pngBase64, int maxWidth);

// The short alert sound of the desktop.
void agentBell();

} // namespace vimek::gtk
