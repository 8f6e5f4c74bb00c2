#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

class Settings;

// A named preset of the seven privacy switches. Only the switches are stored; a mode is
// what they amount to.
struct PrivacyMode {
    std::string id;
    std::string name;
    std::string summary;
    // Each switch's setting key and the value it takes in this mode.
    std::vector<std::pair<std::string, bool>> values;
    std::vector<std::string> lines;
};

// "everyday", "private" and "lockdown", in that order.
const std::vector<PrivacyMode>& privacyModes();

// The first mode whose every switch reads as the mode wants (stored, else registered,
// else false); none when the switches are the user's own mix.
const PrivacyMode* currentPrivacyMode(const Settings& settings);

// Writes all seven switches of `mode`, true and false alike, then rebuilds the content
// blocking list once (`reloadBlockers`), since two of the switches shape it. Rebuilding
// after every switch would install lists made from half-written settings.
void applyPrivacyMode(Settings& settings, const PrivacyMode& mode, const std::function<void()>& reloadBlockers);

} // namespace vimek
