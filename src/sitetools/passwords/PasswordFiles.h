#pragma once

#include "platform/Error.h"
#include "platform/WebsitePasswords.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace vimek {

// Writes every saved login with its password to `path` as CSV, readable by the owner only
// and replaced in one step. A keyring that fails to list or to give any password fails the
// whole export and writes nothing: a file of empty passwords would read as a backup and
// lose them. A login deleted meanwhile is left out. `done` gets how many were written.
void exportPasswordsCSV(WebsitePasswordStore& store, const std::filesystem::path& path,
    std::function<void(Result<std::size_t>)> done);

// Saves each usable login of a password file in the keyring, one after another. `done`
// gets how many were saved, or the keyring's error at the first save it refused (the rows
// before it stay saved).
void importPasswordsCSV(WebsitePasswordStore& store, const std::string& text,
    std::function<void(Result<std::size_t>)> done);

} // namespace vimek
