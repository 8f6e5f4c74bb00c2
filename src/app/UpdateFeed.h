#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// The update feed: a JSON object naming the newest version and where to get it. Other
// keys are ignored.
struct UpdateFeed {
    std::string version;
    std::string url;
    std::optional<std::string> notes;
};

// The feed in `body`: an object with the strings `version` and `url`, and optionally the
// string `notes`. Anything else (another shape, a field of the wrong type, text that is
// not JSON or not UTF-8) gives none.
std::optional<UpdateFeed> decodeUpdateFeed(std::string_view body);

// Orders two version texts: runs of digits compare by their value ("1.10" is newer than
// "1.9"), everything else character by character. Negative, zero or positive like strcmp.
int compareVersions(std::string_view a, std::string_view b);

inline constexpr const char* noUpdateFeedMessage = "No update feed set.";
inline constexpr const char* updateFeedNotHttpsMessage = "The update feed must be an https address.";

// Why the browser will not read a feed at `address`, or none when it will: it reads https
// only, and plain http only from this machine (127.0.0.0/8, [::1], localhost), where
// nobody between can change the answer.
std::optional<std::string> feedAddressProblem(std::string_view address);

// Whether a download address may be opened: https only.
bool isDownloadAddress(std::string_view address);

} // namespace vimek
