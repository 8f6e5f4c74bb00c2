#pragma once

#include "platform/Error.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vimek {

// A name a page suggested, made into one safe file name: path separators and control
// characters become "_", leading dots go (no hidden files, no "." or ".."), the whole name
// keeps to 255 bytes with its extension, and an empty result is "Download". Pages choose
// these names, so nothing of them may reach outside the folder or hide the file.
std::string safeDownloadName(std::string_view suggested);

// A name or note from outside (the downloads file, an address, the engine) as the list
// shows it: valid UTF-8 without the marks and overrides of bidirectional text, which would
// reorder what is read ("\u202Etxt.exe" reads "exe.txt"), and without control characters;
// kept to 255 characters, the rest given as an ellipsis.
std::string shownDownloadText(std::string_view text);

// "report.pdf" with n = 2 gives "report 2.pdf"; "archive.tar.gz" gives "archive.tar 2.gz";
// "README" gives "README 2". The stem is shortened so that the result fits in 255 bytes.
std::string numberedDownloadName(const std::string& name, int n);

// The last path component of an address, unescaped, or "Download" when it has none.
std::string downloadNameForURL(const std::string& url);

// Claims a free destination in `folder` for `name` (already safe): the first of name,
// "name 2", "name 3", ... that neither exists on disk (a folder counts) nor is `taken` by
// another running download, created empty and exclusively so that two downloads of one
// name at the same moment never share a file. The engine then writes over the empty file.
Result<std::filesystem::path> claimDownloadPath(const std::filesystem::path& folder, const std::string& name,
    const std::function<bool(const std::filesystem::path&)>& taken);

} // namespace vimek
