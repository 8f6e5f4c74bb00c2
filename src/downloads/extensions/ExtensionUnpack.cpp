#include "downloads/extensions/ExtensionUnpack.h"

#include "downloads/extensions/CrxPackage.h"
#include "downloads/extensions/ExtensionTexts.h"
#include "platform/LibraryFunctions.h"

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <system_error>

namespace vimek {

namespace fs = std::filesystem;

namespace {

// The calls of libarchive the unpacking makes, from the library opened the first time an
// extension is unpacked: linked in, it and the two libraries under it were loaded at every
// start. Each member is the function of the same name, null when it cannot be found.
#define VIMEK_ARCHIVE_CALL(name) decltype(&::name) name = libraryFunction<decltype(&::name)>(VIMEK_LIBARCHIVE_LIBRARY, #name)

struct ArchiveCalls {
    VIMEK_ARCHIVE_CALL(archive_entry_filetype);
    VIMEK_ARCHIVE_CALL(archive_entry_hardlink);
    VIMEK_ARCHIVE_CALL(archive_entry_pathname);
    VIMEK_ARCHIVE_CALL(archive_entry_set_pathname);
    VIMEK_ARCHIVE_CALL(archive_entry_set_perm);
    VIMEK_ARCHIVE_CALL(archive_entry_size);
    VIMEK_ARCHIVE_CALL(archive_entry_size_is_set);
    VIMEK_ARCHIVE_CALL(archive_entry_symlink);
    VIMEK_ARCHIVE_CALL(archive_entry_unset_size);
    VIMEK_ARCHIVE_CALL(archive_read_data_block);
    VIMEK_ARCHIVE_CALL(archive_read_free);
    VIMEK_ARCHIVE_CALL(archive_read_new);
    VIMEK_ARCHIVE_CALL(archive_read_next_header);
    VIMEK_ARCHIVE_CALL(archive_read_open_memory);
    VIMEK_ARCHIVE_CALL(archive_read_support_format_zip);
    VIMEK_ARCHIVE_CALL(archive_write_close);
    VIMEK_ARCHIVE_CALL(archive_write_data_block);
    VIMEK_ARCHIVE_CALL(archive_write_disk_new);
    VIMEK_ARCHIVE_CALL(archive_write_disk_set_options);
    VIMEK_ARCHIVE_CALL(archive_write_finish_entry);
    VIMEK_ARCHIVE_CALL(archive_write_free);
    VIMEK_ARCHIVE_CALL(archive_write_header);

    bool found() const
    {
        return archive_entry_filetype && archive_entry_hardlink && archive_entry_pathname &&
            archive_entry_set_pathname && archive_entry_set_perm && archive_entry_size &&
            archive_entry_size_is_set && archive_entry_symlink && archive_entry_unset_size &&
            archive_read_data_block && archive_read_free && archive_read_new && archive_read_next_header &&
            archive_read_open_memory && archive_read_support_format_zip && archive_write_close &&
            archive_write_data_block && archive_write_disk_new && archive_write_disk_set_options &&
            archive_write_finish_entry && archive_write_free && archive_write_header;
    }
};

#undef VIMEK_ARCHIVE_CALL

const ArchiveCalls& calls()
{
    static const ArchiveCalls opened;
    return opened;
}

struct ReaderDeleter {
    void operator()(archive* a) const { calls().archive_read_free(a); }
};
struct WriterDeleter {
    void operator()(archive* a) const { calls().archive_write_free(a); }
};

// Entries are written by relative names from inside the destination: the secure flags
// refuse every absolute path, the destination's own included. The working folder is put
// back when the unpacking ends, however it ends.
class InsideFolder {
public:
    explicit InsideFolder(const fs::path& folder)
        : m_previous(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        m_entered = m_previous >= 0 && ::chdir(folder.c_str()) == 0;
    }
    ~InsideFolder()
    {
        if (m_previous >= 0) {
            if (m_entered)
                (void)::fchdir(m_previous);
            ::close(m_previous);
        }
    }
    bool entered() const { return m_entered; }

private:
    int m_previous = -1;
    bool m_entered = false;
};

Result<void> mustHoldManifest(const fs::path& destination)
{
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(destination / "manifest.json", error)))
        return fail(exttext::notExtension);
    return {};
}

} // namespace

Result<void> unpackExtension(std::string_view package, const fs::path& destination, const UnpackLimits& limits)
{
    const ArchiveCalls& lib = calls();
    if (!lib.found())
        return fail("Extensions can't be unpacked: the archive library (" VIMEK_LIBARCHIVE_LIBRARY ") is missing.");
    auto start = zipStart(package);
    if (!start)
        return std::unexpected(start.error());
    std::string_view zip = package.substr(*start);
    std::error_code error;
    fs::create_directories(destination, error);
    if (error)
        return fail("Couldn't make the extension's folder: " + error.message());

    std::unique_ptr<archive, ReaderDeleter> reader(lib.archive_read_new());
    lib.archive_read_support_format_zip(reader.get());
    if (lib.archive_read_open_memory(reader.get(), zip.data(), zip.size()) != ARCHIVE_OK)
        return fail(exttext::notExtension);
    std::unique_ptr<archive, WriterDeleter> writer(lib.archive_write_disk_new());
    fs::path absoluteDestination = fs::absolute(destination, error);
    InsideFolder inside(absoluteDestination);
    if (!inside.entered())
        return fail("Couldn't open the extension's folder.");
    // The secure flags refuse "..", absolute paths and writing through a link; the checks
    // below refuse links and devices outright, so nothing lands outside the destination.
    lib.archive_write_disk_set_options(writer.get(),
        ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);

    std::size_t entries = 0;
    std::size_t expanded = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        int status = lib.archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return fail(exttext::notExtension);
        if (++entries > limits.maxEntries)
            return fail(exttext::cannotUnpack);
        auto type = lib.archive_entry_filetype(entry);
        if ((type != AE_IFREG && type != AE_IFDIR) || lib.archive_entry_hardlink(entry) || lib.archive_entry_symlink(entry))
            return fail(exttext::cannotUnpack);
        const char* name = lib.archive_entry_pathname(entry);
        if (!name || !*name)
            return fail(exttext::cannotUnpack);
        fs::path relative(name);
        if (relative.is_absolute())
            return fail(exttext::cannotUnpack);
        for (const auto& part : relative)
            if (part == "..")
                return fail(exttext::cannotUnpack);
        lib.archive_entry_set_pathname(entry, relative.c_str());
        lib.archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
        // The file holds the bytes that come, whatever size the archive claims for it: the
        // disk writer would otherwise stretch it to the claimed size, holes and all.
        if (lib.archive_entry_size_is_set(entry)) {
            const la_int64_t claimed = lib.archive_entry_size(entry);
            if (claimed < 0 || static_cast<std::uint64_t>(claimed) > limits.maxExpandedBytes - expanded)
                return fail(exttext::cannotUnpack);
            lib.archive_entry_unset_size(entry);
        }
        if (lib.archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return fail(exttext::cannotUnpack);
        if (type == AE_IFREG) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            // Where the file's bytes so far end. A block the archive places further on
            // leaves a hole, which reads back as zeros: it counts as expanded as much as
            // the bytes themselves, or a few hundred bytes could make a file of gigabytes.
            std::size_t end = 0;
            for (;;) {
                int read = lib.archive_read_data_block(reader.get(), &block, &size, &offset);
                if (read == ARCHIVE_EOF)
                    break;
                if (read != ARCHIVE_OK)
                    return fail(exttext::notExtension);
                if (offset < 0 || static_cast<std::uint64_t>(offset) < end)
                    return fail(exttext::notExtension);
                if (static_cast<std::uint64_t>(offset) > limits.maxExpandedBytes
                    || size > limits.maxExpandedBytes)
                    return fail(exttext::cannotUnpack);
                const auto blockEnd = static_cast<std::size_t>(offset) + size;
                expanded += blockEnd - end;
                end = blockEnd;
                if (expanded > limits.maxExpandedBytes)
                    return fail(exttext::cannotUnpack);
                if (lib.archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                    return fail(exttext::cannotUnpack);
            }
        }
        if (lib.archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return fail(exttext::cannotUnpack);
    }
    lib.archive_write_close(writer.get());
    return mustHoldManifest(absoluteDestination);
}

Result<void> copyExtensionFolder(const fs::path& source, const fs::path& destination, const UnpackLimits& limits)
{
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(source, error)))
        return fail(exttext::notExtension);
    fs::create_directories(destination, error);
    if (error)
        return fail("Couldn't make the extension's folder: " + error.message());
    std::size_t entries = 0;
    std::uintmax_t copied = 0;
    fs::recursive_directory_iterator walk(source, fs::directory_options::none, error);
    if (error)
        return fail("Couldn't read that folder: " + error.message());
    for (auto it = walk; it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            return fail("Couldn't read that folder: " + error.message());
        if (++entries > limits.maxEntries)
            return fail(exttext::cannotUnpack);
        auto status = it->symlink_status(error);
        fs::path target = destination / fs::relative(it->path(), source, error);
        if (fs::is_directory(status)) {
            fs::create_directories(target, error);
        } else if (fs::is_regular_file(status)) {
            copied += it->file_size(error);
            if (copied > limits.maxExpandedBytes)
                return fail(exttext::cannotUnpack);
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, error);
        }
        // Links, sockets and devices are left behind.
        if (error)
            return fail("Couldn't copy the extension: " + error.message());
    }
    return mustHoldManifest(destination);
}

} // namespace vimek
