#pragma once

#include "platform/Date.h"
#include "platform/Uuid.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vimek {

enum class DownloadState { Running, Done, Failed, Cancelled };

// Downloads of a private window are kept in memory only and retried privately.
enum class DownloadPrivacy { Ordinary, Private };

// The stored text of a state, and the state of a text (exact match only).
std::string_view downloadStateName(DownloadState state);
std::optional<DownloadState> downloadStateNamed(std::string_view text);

// One entry of the downloads list.
struct DownloadItem {
    Uuid id;
    // The file name shown: the address's last part until a destination is chosen.
    std::string name;
    std::optional<std::filesystem::path> dest;
    std::optional<std::string> source;
    DownloadState state = DownloadState::Running;
    Date date;
    // The error text, "Interrupted", or empty.
    std::string note;
    DownloadPrivacy privacy = DownloadPrivacy::Ordinary;

    // Failed and cancelled items can be tried again.
    bool canRetry() const { return state == DownloadState::Failed || state == DownloadState::Cancelled; }
    // Whether the destination is still on disk.
    bool fileExists() const;

    friend bool operator==(const DownloadItem&, const DownloadItem&) = default;
};

// How far a running download is: bytes received and the expected total (0 when unknown).
struct DownloadProgress {
    std::uint64_t completed = 0;
    std::uint64_t total = 0;
    double fraction() const { return total >= 1 ? std::min(1.0, double(completed) / double(total)) : 0.0; }
};

} // namespace vimek
