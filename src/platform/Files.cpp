#include "platform/Files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace vimek::files {

namespace {

std::string systemError(const std::string& what, const fs::path& path)
{
    return what + " " + path.string() + ": " + std::strerror(errno);
}

} // namespace

Result<std::string> read(const fs::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(systemError("Cannot open", path));
    // Read straight into the result, sized from the file: store files run to tens of
    // megabytes, and growing a string piece by piece copies them several times over. The
    // size is only a hint; a file that grows or shrinks meanwhile is still read to its end.
    std::string content;
    struct stat info {};
    size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    content.resize(expected + 1);
    size_t used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() + std::max<size_t>(content.size() / 2, 65536));
        ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            auto message = systemError("Cannot read", path);
            ::close(fd);
            return fail(message);
        }
        if (n == 0)
            break;
        used += static_cast<size_t>(n);
    }
    content.resize(used);
    ::close(fd);
    return content;
}

Result<void> writeAtomically(const fs::path& path, std::string_view content)
{
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);

    // A name no other writer of the same file picks, so two writers never share a temporary.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string suffix = ".tmp-" + std::to_string(rng() & 0xFFFFFFFF);
    fs::path temporary = path;
    temporary += suffix;
    // A name near the longest a folder takes has no room for the suffix: its temporary is
    // named by the suffix alone.
    if (temporary.filename().string().size() > NAME_MAX)
        temporary = path.parent_path() / suffix;

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(systemError("Cannot create", temporary));
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            auto message = systemError("Cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return fail(message);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        auto message = systemError("Cannot write", temporary);
        ::unlink(temporary.c_str());
        return fail(message);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        auto message = systemError("Cannot replace", path);
        ::unlink(temporary.c_str());
        return fail(message);
    }
    return {};
}

fs::path damagedPath(const fs::path& path, int copy)
{
    fs::path result = path.parent_path() / path.stem();
    result += copy > 1 ? ".damaged-" + std::to_string(copy) : std::string(".damaged");
    result += path.extension();
    return result;
}

Result<fs::path> moveAside(const fs::path& path)
{
    // Far more copies than any run leaves; the bound only keeps a folder that somehow holds
    // them all from turning this into an endless loop.
    constexpr int mostCopies = 10000;
    for (int copy = 1; copy <= mostCopies; ++copy) {
        fs::path target = damagedPath(path, copy);
        // The kernel refuses to replace an existing copy, so a copy made meanwhile by
        // another process is never lost either.
        int moved = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        // Some file systems cannot refuse a replacement; there the name is checked first.
        if (moved != 0 && errno == EINVAL) {
            std::error_code ec;
            if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
                errno = EEXIST;
            } else {
                moved = ::rename(path.c_str(), target.c_str());
            }
        }
        if (moved == 0)
            return target;
        if (errno == EEXIST)
            continue;
        return fail(systemError("Cannot move aside", path));
    }
    return fail("Cannot move " + path.string() + " aside: too many damaged copies beside it.");
}

Result<fs::path> copyAside(const fs::path& path)
{
    constexpr int mostCopies = 10000;
    for (int copy = 1; copy <= mostCopies; ++copy) {
        fs::path target = damagedPath(path, copy);
        std::error_code ec;
        // Copying refuses an existing target, so no earlier copy is replaced.
        if (fs::copy_file(path, target, fs::copy_options::none, ec))
            return target;
        if (ec == std::errc::file_exists)
            continue;
        return fail("Cannot copy " + path.string() + " aside: " + ec.message());
    }
    return fail("Cannot copy " + path.string() + " aside: too many damaged copies beside it.");
}

std::optional<double> modificationTimeUnix(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
}

Result<void> ensureDirectory(const fs::path& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec)
        return fail("Cannot create " + path.string() + ": " + ec.message());
    return {};
}

} // namespace vimek::files
