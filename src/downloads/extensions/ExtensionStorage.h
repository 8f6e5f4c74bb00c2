#pragma once

#include "platform/Error.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace vimek {

// storage.local of one extension: one JSON object in a file of its own, rewritten whole
// (atomically) on every change.
class ExtensionStorage {
public:
    explicit ExtensionStorage(std::filesystem::path file);

    // The stored values of `keys`: null for everything, a text or a list of texts, or an
    // object whose values stand in for missing keys.
    nlohmann::json get(const nlohmann::json& keys) const;
    // Stores every key of `items`; refused past the quota, leaving the old values.
    Result<void> set(const nlohmann::json& items);
    Result<void> remove(const nlohmann::json& keys);
    Result<void> clear();

    static constexpr std::size_t quotaBytes = 10u << 20;

private:
    // The stored object; a damaged file is first moved aside (as "NAME.damaged.EXT").
    Result<nlohmann::json> load() const;
    Result<void> save(const nlohmann::json& all);
    std::filesystem::path m_file;
};

} // namespace vimek
