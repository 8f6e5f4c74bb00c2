#pragma once

#include "downloads/EngineDownload.h"

namespace vimek::test {

// An engine download the test moves along by hand: it records what the manager asked.
struct FakeDownload final : EngineDownload {
    std::optional<std::string> address;
    DownloadProgress sofar;
    std::optional<std::filesystem::path> destination;
    int cancels = 0;

    std::optional<std::string> url() const override { return address; }
    DownloadProgress progress() const override { return sofar; }
    void setDestination(const std::filesystem::path& path) override { destination = path; }
    void cancel() override { ++cancels; }
};

} // namespace vimek::test
