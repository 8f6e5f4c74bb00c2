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

class ServiceWiring;

// Browse for Me from the palette and Little Vimek: the web search on the document loader
// (the setting "webSearchURL" names another results page), pages read through the
// browser-tool executor and the answer written by the configured model.
void connectBrowseForMe(PaletteTargets& targets, Settings& settings, ServiceWiring& services);
// Writing help in page fields, with the fast model.
void connectWritingHelp(Settings& settings, ServiceWiring& services);

} // namespace vimek::gtk
