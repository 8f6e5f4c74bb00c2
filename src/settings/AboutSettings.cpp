/*
 * Measures the browser's memory and disk use and turns these and other figures into the short
 * texts of the About page. The disk figure is the slow one: a single background walk takes it,
 * while its result and the waiting callbacks live in function statics without a lock, so
 * sizeOnDiskOnce() must be called on the main loop. The other functions answer directly and keep
 * nothing between calls.
 */
#include "settings/AboutSettings.h"

#include "model/Browser.h"
#include "platform/MainLoopPost.h"
#include "platform/Settings.h"
#include "settings/StrippedSize.h"
#include "tab/Tab.h"
#include "ui/UpdateService.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace vimek::about {

namespace {

constexpr double mebibyte = 1024.0 * 1024.0;

// Bytes taken by one regular file. A link, a folder or a missing path gives 0, since lstat looks
// at the link itself.
std::uintmax_t allocated(const std::filesystem::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    // A program built for debugging carries its symbols; an install takes it without them.
    const std::uintmax_t blocks = std::uintmax_t(info.st_blocks) * 512;
    const std::uintmax_t kept = strippedSize(path);
    // The stripped size acts only as a cap: with 8192 bytes of blocks, a 7000-byte file that keeps
    // 5000 counts 5000, and one with nothing to strip counts 8192.
    return kept < std::uintmax_t(info.st_size) ? std::min(blocks, kept) : blocks;
}

std::string formatted(const char* format, double value)
{
    // `format` must take exactly one double; a text past 63 characters is cut.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

double memoryMB(const std::filesystem::path& rollup)
{
    std::ifstream in(rollup);
    std::string line;
    while (std::getline(in, line)) {
        // The colon keeps out longer keys such as Pss_Anon. "Pss: 51200 kB" gives 51200 * 1024 /
        // 1048576 = 50.
        if (!line.starts_with("Pss:"))
            continue;
        std::istringstream fields(line.substr(4));
        double kilobytes = 0;
        if (fields >> kilobytes)
            return kilobytes * 1024.0 / mebibyte;
        return 0;
    }
    return 0;
}

double sizeOnDiskMB(const std::vector<std::filesystem::path>& installed)
{
    std::uintmax_t total = 0;
    for (const auto& root : installed) {
        std::error_code ec;
        // Links are not followed, so a link into a system folder adds nothing.
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(root, ec))) {
            total += allocated(root);
            continue;
        }
        // An error while stepping ends the walk of this root but keeps what was added so far.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            total += allocated(it->path());
    }
    return double(total) / mebibyte;
}

void sizeOnDiskOnce(std::vector<std::filesystem::path> installed, std::function<void(double)> done)
{
    // The installed files don't change while the browser runs: one walk serves the run.
    static std::optional<double> measured;
    static std::vector<std::function<void(double)>> waiting;
    // Once measured, `done` runs before this function returns and the given paths are not looked
    // at.
    if (measured) {
        done(*measured);
        return;
    }
    waiting.push_back(std::move(done));
    // An earlier entry means a walk is under way; it serves this callback too, whatever paths came
    // with it.
    if (waiting.size() > 1)
        return;
    std::thread([installed = std::move(installed)] {
        double mb = sizeOnDiskMB(installed);
        postToMainLoop([mb] {
            // Set before the callbacks run, so one that asks again is answered at once.
            measured = mb;
            auto callbacks = std::move(waiting);
            waiting.clear();
            for (auto& callback : callbacks)
                callback(mb);
        });
    }).detach();
}

std::string memoryText(double mb)
{
    return formatted("%.0f MB", mb);
}

std::string sizeText(double mb)
{
    return formatted("%.1f MB", mb);
}

std::string lastPageText(Settings& settings)
{
    auto ms = settings.intValue("lastPageOpenMS", 0);
    if (ms < 1)
        return "—";
    return std::to_string(ms) + " ms";
}

std::string awakeTabsText(const std::vector<Browser*>& windows)
{
    std::size_t awake = 0;
    std::size_t all = 0;
    for (Browser* window : windows)
        for (const auto& tab : window->tabs()) {
            ++all;
            if (tab->page())
                ++awake;
        }
    return std::to_string(awake) + " of " + std::to_string(all);
}

std::string awakeTabsText()
{
    std::vector<Browser*> windows;
    for (const auto& b : Browser::all())
        windows.push_back(b.get());
    return awakeTabsText(windows);
}

std::string engineText(unsigned major, unsigned minor, unsigned micro)
{
    std::string text = "WebKitGTK " + std::to_string(major) + "." + std::to_string(minor);
    // A micro of 0 is left out.
    if (micro >= 1)
        text += "." + std::to_string(micro);
    return text;
}

std::string updateRowTitle(const UpdateService& updates)
{
    auto status = updates.status();
    return status.empty() ? "Check for updates" : status;
}

} // namespace vimek::about
