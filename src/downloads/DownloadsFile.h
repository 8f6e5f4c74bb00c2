#pragma once

#include "downloads/DownloadItem.h"
#include "platform/Error.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace vimek {

// The downloads list on disk: "downloads.json" in the profile folder, a JSON array of the
// newest 200 ordinary items. Running items are stored as failed with the note
// "Interrupted" (they cannot go on after a restart); private items are never stored.
class DownloadsFile {
public:
    static constexpr size_t storedLimit = 200;

    explicit DownloadsFile(std::filesystem::path path);

    struct Loaded {
        std::vector<DownloadItem> items;
        // The file could not be read and was moved aside as "downloads.damaged.json".
        bool damaged = false;
        // What the file held, when it was read whole.
        std::optional<std::string> text;
    };
    // Reads the list. A missing file gives an empty list; an unreadable one is moved aside
    // first, so that the next write cannot lose what it held.
    Loaded load() const;

    // Writes the list whole and atomically. Failures are ignored: the list in memory stays.
    void save(const std::vector<DownloadItem>& items) const;
    // Writes an encoded list the same way.
    void saveEncoded(const std::string& text) const;

    // The stored text of a list, and the list of a stored text (all or nothing).
    static std::string encode(const std::vector<DownloadItem>& items);
    static Result<std::vector<DownloadItem>> decode(std::string_view text);

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace vimek
