#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace vimek {

// The name a saved page gets from its title, without the extension: path separators and
// ":" become "-", control characters and leading dots go (a page cannot name a hidden
// file or leave the folder), and the name is cut at 60 characters, never inside one. An
// empty result falls back to the page's host, else to "Page".
std::string savedPageName(const std::string& title, const std::string& host);

// A file name in `folder` beside which the finished file can be put: hidden, so a file
// manager never shows a half-written page, and unique to this process.
std::filesystem::path temporarySavePath(const std::filesystem::path& folder, const std::string& extension);

// The first of "NAME.EXT", "NAME 2.EXT" and so on in `folder` that no file has now: a name
// to propose where the user may still change it.
std::filesystem::path freeSavePath(const std::filesystem::path& folder, const std::string& name, const std::string& extension);

// Moves the finished `written` file to "NAME.EXT" in `folder`, or "NAME 2.EXT", "NAME 3.EXT"
// and so on when that name is taken, never replacing a file that is there. Gives the
// final path, or a readable reason (the temporary file is then removed).
std::expected<std::filesystem::path, std::string> placeWithoutReplacing(
    const std::filesystem::path& written, const std::filesystem::path& folder, const std::string& name,
    const std::string& extension);

} // namespace vimek
