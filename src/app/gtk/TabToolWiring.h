#pragma once

namespace vimek {
class AIClient;
class AIKeyStore;
class Settings;
struct PaletteTargets;
} // namespace vimek

namespace vimek::gtk {

// The tab tools the palette starts: tidying the loose tabs into folders, with the model's
// help when a provider is set up.
void connectTabTools(PaletteTargets& targets, Settings& settings, AIClient& client, AIKeyStore& keys);

} // namespace vimek::gtk
