#pragma once

#include "app/ContentBlockerRules.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// The folders that may hold the files the browser ships with (the content-blocking list,
// its notice and its compiled store), for the program at `program`, in the order they are
// searched: "share/vimek" of the prefix the program is installed in, then "resources" of
// the build tree the program was built in. Both are found relative to the program, so an
// installed or a moved build needs no environment to find its files.
std::vector<std::filesystem::path> resourceFolders(const std::filesystem::path& program);

// The first of `folders` that holds `name`, joined with it; no value when none does.
std::optional<std::filesystem::path> findResource(const std::vector<std::filesystem::path>& folders, const std::string& name);

// A shipped file or folder of the running program. A missing one is written to the log the
// first time it is asked for, with the folders that were searched.
std::optional<std::filesystem::path> resourcePath(const std::string& name);

// The shipped content-blocking list "adblock.json" as text, or no value when it is missing
// or unreadable.
std::optional<std::string> shippedAdblockRules();

// The engine's store of the shipped list compiled at build time ("ContentFilters"), or no
// value when it is missing.
std::optional<std::filesystem::path> shippedRuleStore();

// The name of the digest of the shipped rule list, in the shipped store's folder.
inline constexpr const char* shippedDigestName = "adblock.json.digest";

// The digest of the shipped rule list made when the browser was built, or no value when it
// is missing, unreadable, older than the shipped list or does not match its length.
std::optional<ShippedRulesDigest> shippedAdblockDigest();
// The same for a given rule list and store folder.
std::optional<ShippedRulesDigest> readShippedDigest(const std::filesystem::path& rules, const std::filesystem::path& store);

} // namespace vimek
