#pragma once

namespace vimek {
class AIClient;
class AIKeyStore;
class AISessions;
class Settings;
struct PaletteTargets;
} // namespace vimek

namespace vimek::gtk {

// The AI the palette reaches: the assistant of each window, and the tab tools (tidying,
// naming, typed commands, the close-done finder), with the model's help when a provider is
// set up.
void connectTabTools(PaletteTargets& targets, Settings& settings, AIClient& client, AIKeyStore& keys, AISessions& assistant);

} // namespace vimek::gtk
