#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Settings;
class UpdateService;

// The figures of the About page, measured on this computer while it is shown.
namespace about {

// The memory of the browser's own process (not its web processes) in MB: its proportional
// set size, what the kernel counts as its share, from /proc/self/smaps_rollup. 0 when that
// can't be read.
double memoryMB(const std::filesystem::path& rollup = "/proc/self/smaps_rollup");

// The allocated size on disk of the given files and folders (walked recursively without
// following links), in MB. Unreadable entries count 0.
double sizeOnDiskMB(const std::vector<std::filesystem::path>& installed);

// The same, measured once per run on a worker thread; `done` runs on the main loop.
void sizeOnDiskOnce(std::vector<std::filesystem::path> installed, std::function<void(double)> done);

std::string memoryText(double mb);
std::string sizeText(double mb);
// "—" while no page was opened yet (the key is absent or below 1).
std::string lastPageText(Settings& settings);
// Awake tabs (those with a page) and all tabs, over every window.
std::string awakeTabsText(const std::vector<Browser*>& windows);
std::string awakeTabsText();
std::string engineText(unsigned major, unsigned minor, unsigned micro);

// The title of the update row: the status, or "Check for updates" before any check.
std::string updateRowTitle(const UpdateService& updates);

} // namespace about

} // namespace vimek
