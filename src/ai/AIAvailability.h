#pragma once

#include <functional>

namespace vimek {

class AIKeyStore;
class Settings;

// The test every AI entry point makes first: the setting "aiEnabled" on, a model and a
// base URL configured, and a key stored unless the provider needs none.
bool aiAvailable(Settings& settings, AIKeyStore& keys);
// The same once the key store has been read, for callers that can wait for it.
void checkAIAvailable(Settings& settings, AIKeyStore& keys, std::function<void(bool)> done);

} // namespace vimek
