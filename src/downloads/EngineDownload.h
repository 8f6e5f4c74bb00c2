#pragma once

#include "downloads/DownloadItem.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vimek {

// One download as the engine runs it. The engine adapter implements it and reports the
// download's destination request, finish and failure to `Downloads` by the item's id.
class EngineDownload {
public:
    virtual ~EngineDownload() = default;

    // The address the download was asked for, if any.
    virtual std::optional<std::string> url() const = 0;
    virtual DownloadProgress progress() const = 0;
    // Answers the destination request: the engine writes the file there, over the empty
    // file that was claimed for it.
    virtual void setDestination(const std::filesystem::path& path) = 0;
    // Stops the download (also one still waiting for its destination). The engine reports
    // the cancellation as a failure with `cancelledCode` afterwards.
    virtual void cancel() = 0;
};

// The error code of a load the user cancelled.
inline constexpr int cancelledCode = -999;

} // namespace vimek
