#pragma once

// A Library host with nothing behind it: no archive, no window, no downloads, and every
// question answered yes, for the benchmarks that time the Library's own work.
#include "library/LibraryHost.h"

namespace vimek::bench {

struct QuietHost : LibraryHost {
    std::vector<LibraryArchivedTab> archive() const override { return {}; }
    void restoreArchived(const Uuid&) override {}
    void removeArchived(const Uuid&) override {}
    bool hasFrontWindow() const override { return false; }
    void openInFrontWindow(const std::string&) override {}
    void toast(const std::string&) override {}
    void copyText(const std::string&) override {}
    std::vector<LibraryDownload> downloads() const override { return {}; }
    void clearFinishedDownloads() override {}
    void openFile(const std::filesystem::path&) override {}
    void showInFolder(const std::filesystem::path&) override {}
    void ask(PromptContent, std::function<void(int)> answer) override { answer(1); }
};

} // namespace vimek::bench
