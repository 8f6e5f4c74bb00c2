/*
 * Turns page titles into file names and puts finished files under them without replacing others. A
 * save writes to the temporary path first, then placeWithoutReplacing links that file to the first
 * free name and removes the temporary one. Both numbering loops share numberedName, so a proposed
 * name and a final one follow the same pattern.
 */
#include "model/SavedPageNames.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace vimek {

namespace {

constexpr size_t maxNameCharacters = 60;

} // namespace

std::string savedPageName(const std::string& title, const std::string& host)
{
    // Invalid bytes are replaced first so the cut below always falls between characters.
    char* valid = g_utf8_make_valid(title.c_str(), static_cast<gssize>(title.size()));
    std::string out;
    size_t characters = 0;
    for (const char* p = valid; *p && characters < maxNameCharacters; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (g_unichar_iscntrl(c) || c == 0x2028 || c == 0x2029)
            continue;
        // Applies only while nothing has been kept: "../a:b" loses its two dots and becomes
        // "-a-b".
        if (out.empty() && (c == '.' || g_unichar_isspace(c)))
            continue;
        if (c == '/' || c == ':' || c == '\\') {
            out += '-';
        } else {
            out.append(p, g_utf8_next_char(p) - p);
        }
        // Skipped characters do not count towards the limit.
        ++characters;
    }
    g_free(valid);
    // Runs after the cut, which may itself leave a space or dot at the end.
    while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    if (!out.empty())
        return out;
    // The host goes through the same cleaning as a title. The inner call has an empty host, so it
    // cannot recurse again.
    if (!host.empty() && host != title)
        return savedPageName(host, {});
    return "Page";
}

std::filesystem::path temporarySavePath(const std::filesystem::path& folder, const std::string& extension)
{
    // The process id separates running processes, the atomic counter the saves within one.
    static std::atomic<unsigned> counter{0};
    return folder / (".vimek-saving-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + extension);
}

namespace {

// The extension is appended as given, so it must bring its own dot.
std::string numberedName(const std::string& name, int n, const std::string& extension)
{
    return n == 1 ? name + extension : name + " " + std::to_string(n) + extension;
}

} // namespace

std::filesystem::path freeSavePath(const std::filesystem::path& folder, const std::string& name, const std::string& extension)
{
    // This overload does not throw; a failed check reads as a free name.
    std::error_code ignored;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path target = folder / numberedName(name, n, extension);
        if (!std::filesystem::exists(target, ignored))
            return target;
    }
    return folder / (name + extension);
}

std::expected<std::filesystem::path, std::string> placeWithoutReplacing(
    const std::filesystem::path& written, const std::filesystem::path& folder, const std::string& name,
    const std::string& extension)
{
    // The hard link needs both paths on one file system, so the temporary file belongs in the
    // target folder.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path target = folder / numberedName(name, n, extension);
        // A hard link fails when the name is taken, so an existing file is never replaced,
        // even one that appears between the check and the move.
        if (::link(written.c_str(), target.c_str()) == 0) {
            ::unlink(written.c_str());
            return target;
        }
        // Only a taken name moves on to the next number; other errors would repeat for each name.
        if (errno == EEXIST)
            continue;
        // The reason is taken before unlink, which may overwrite errno.
        std::string reason = std::strerror(errno);
        ::unlink(written.c_str());
        return std::unexpected(reason);
    }
    ::unlink(written.c_str());
    return std::unexpected(std::string("every name is taken"));
}

} // namespace vimek
