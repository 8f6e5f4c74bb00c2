/*
 * Keeps one extension's stored values in a single JSON file. Nothing is cached between calls: get
 * loads the file and picks from it, while set and remove load, change the object and save it
 * whole.
 */
#include "downloads/extensions/ExtensionStorage.h"

#include "platform/Files.h"
#include "platform/JsonParse.h"

namespace vimek {

using Json = nlohmann::json;

ExtensionStorage::ExtensionStorage(std::filesystem::path file)
    : m_file(std::move(file))
{
}

Result<Json> ExtensionStorage::load() const
{
    std::error_code error;
    if (!std::filesystem::exists(m_file, error))
        return Json::object();
    auto text = files::read(m_file);
    // A file that can't be read or parsed ends up as something other than an object and is treated
    // as damaged.
    Json all = text ? json::parse(*text) : Json();
    if (all.is_object())
        return all;
    // A damaged file is kept for the user beside it; the next change would otherwise write
    // over every value it held. One that can't even be moved is left alone and refused.
    if (!files::moveAside(m_file))
        return fail("storage.local can't be read, and was left as it is.");
    return Json::object();
}

Result<void> ExtensionStorage::save(const Json& all)
{
    // The quota counts the whole serialized text, keys and punctuation included, and is checked
    // before anything is written.
    std::string text = all.dump();
    if (text.size() > quotaBytes)
        return fail("storage.local is full.");
    files::ensureDirectory(m_file.parent_path());
    return files::writeAtomically(m_file, text);
}

// A failed load reads as empty storage. Although const, this can move a damaged file aside through
// load.
Json ExtensionStorage::get(const Json& keys) const
{
    Json all = load().value_or(Json::object());
    if (keys.is_null())
        return all;
    Json out = Json::object();
    if (keys.is_string()) {
        if (all.contains(keys.get<std::string>()))
            out[keys.get<std::string>()] = all[keys.get<std::string>()];
    } else if (keys.is_array()) {
        for (const auto& key : keys)
            if (key.is_string() && all.contains(key.get<std::string>()))
                out[key.get<std::string>()] = all[key.get<std::string>()];
    } else if (keys.is_object()) {
        // With nothing stored, {"theme": "dark"} comes back as it is; the other forms leave
        // missing keys out.
        for (const auto& [key, fallback] : keys.items())
            out[key] = all.contains(key) ? all[key] : fallback;
    }
    return out;
}

Result<void> ExtensionStorage::set(const Json& items)
{
    if (!items.is_object())
        return fail("storage.local.set needs an object.");
    auto all = load();
    // Going on after a failed load would overwrite the file that load left in place.
    if (!all)
        return std::unexpected(all.error());
    // Each value is replaced whole; nested objects are not merged.
    for (const auto& [key, value] : items.items())
        (*all)[key] = value;
    return save(*all);
}

Result<void> ExtensionStorage::remove(const Json& keys)
{
    auto all = load();
    if (!all)
        return std::unexpected(all.error());
    if (keys.is_string())
        all->erase(keys.get<std::string>());
    else if (keys.is_array())
        for (const auto& key : keys)
            if (key.is_string())
                all->erase(key.get<std::string>());
    return save(*all);
}

Result<void> ExtensionStorage::clear()
{
    return save(Json::object());
}

} // namespace vimek
