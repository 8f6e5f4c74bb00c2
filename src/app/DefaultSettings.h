#pragma once

#include "platform/JsonCodec.h"

namespace vimek {

class Settings;

// The values every reader of a setting finds when the user never changed it: one JSON
// object of the keys registered at the very start of launch.
json::Json defaultSettings();

// Registers defaultSettings() on the store in one call. Run before anything reads a setting.
void registerDefaultSettings(Settings& settings);

// The two keys registered only once launching has finished, by the start of the
// application's services; before that they have no registered value.
json::Json serviceDefaultSettings();
void registerServiceDefaultSettings(Settings& settings);

// Older versions stored the window material as "translucent", "frosted" or "clear"; they
// are all "glass" now. Run right after registerDefaultSettings.
void migrateMaterial(Settings& settings);

} // namespace vimek
