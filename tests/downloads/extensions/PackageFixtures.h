#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <utility>
#include <vector>

namespace vimek::test {

// One entry of a zip archive made for a test: a file with content, a folder (name ending
// in "/"), or a symbolic link to `content`.
struct ZipEntry {
    std::string name;
    std::string content;
    bool link = false;
};

inline std::string makeZip(const std::vector<ZipEntry>& entries)
{
    std::vector<char> buffer(8u << 20);
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
    for (const auto& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        if (e.link) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.content.c_str());
            archive_entry_set_perm(entry, 0777);
        } else if (e.name.ends_with("/")) {
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.content.size()));
        }
        archive_write_header(a, entry);
        if (!e.link && !e.name.ends_with("/"))
            archive_write_data(a, e.content.data(), e.content.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return std::string(buffer.data(), used);
}

inline std::string le32(unsigned value)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

// A CRX container around `zip`: version 3 with a header of `header` bytes, or version 2
// with a key and a signature of the given lengths.
inline std::string crx3(const std::string& zip, unsigned header = 5)
{
    return "Cr24" + le32(3) + le32(header) + std::string(header, 'h') + zip;
}
inline std::string crx2(const std::string& zip, unsigned key = 3, unsigned signature = 7)
{
    return "Cr24" + le32(2) + le32(key) + le32(signature) + std::string(key + signature, 's') + zip;
}

inline std::string manifestJSON(const std::string& name = "Marker", const std::string& extra = "")
{
    return R"({"manifest_version": 3, "name": ")" + name + R"(", "version": "1.0")" + extra + "}";
}

} // namespace vimek::test
