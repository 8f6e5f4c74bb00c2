#pragma once

#include "platform/Error.h"
#include "platform/JsonCodec.h"
#include "platform/TimeSource.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vimek {

// The browser's settings: one JSON object in settings.json. Registered defaults are held
// apart from stored values, so "absent" is never confused with a stored false; a value that
// equals its default is still a stored value until removed. Writes are debounced and atomic.
class Settings {
public:
    // Opens the store at `file` (normally paths::configDirectory() / "settings.json").
    // A file that cannot be read or parsed is moved aside as settings.damaged.json and the
    // store starts empty; the damaged file is never overwritten.
    Settings(std::filesystem::path file, TimeSource& time);
    ~Settings();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The process-wide store, opened at the default place on first use.
    static Settings& shared();
    // Tests install their own; pass nullptr to go back to the default.
    static void setShared(Settings* settings);

    void registerDefaults(const json::Json& defaults);

    // The stored value, else the registered default, else no value.
    std::optional<json::Json> value(const std::string& key) const;
    bool isStored(const std::string& key) const;

    bool boolValue(const std::string& key, bool fallback = false) const;
    double doubleValue(const std::string& key, double fallback = 0) const;
    std::int64_t intValue(const std::string& key, std::int64_t fallback = 0) const;
    std::string stringValue(const std::string& key, const std::string& fallback = {}) const;

    void set(const std::string& key, json::Json value);
    void remove(const std::string& key);

    // Emitted after the effective value of `key` changed (set, remove or defaults).
    sigc::signal<void()>& changed(const std::string& key);
    // Emitted with the key after any change.
    sigc::signal<void(const std::string&)>& anyChanged() { return m_anyChanged; }

    // Writes pending changes now (at quit).
    void flush();
    // The error of the last read, if the file had to be moved aside.
    const std::optional<Error>& loadError() const { return m_loadError; }
    // What to tell the user about the last read, when it could not use the whole file:
    // what was lost, what is used instead and where the copy is kept.
    const std::optional<std::string>& loadNotice() const { return m_loadNotice; }

    static constexpr double saveDelay = 0.5;

private:
    void load();
    void scheduleSave();
    void emit(const std::string& key);

    std::filesystem::path m_file;
    TimeSource& m_time;
    json::Json m_defaults = json::Json::object();
    json::Json m_stored = json::Json::object();
    std::map<std::string, sigc::signal<void()>> m_signals;
    sigc::signal<void(const std::string&)> m_anyChanged;
    Timer m_saveTimer;
    bool m_dirty = false;
    std::optional<Error> m_loadError;
    std::optional<std::string> m_loadNotice;
};

// A JSON value kept under one settings key, decoded with the record codec. No value, or one
// that does not decode, gives the fallback.
template <typename T>
T loadDefaultsJSON(Settings& settings, const std::string& key, T fallback)
{
    auto stored = settings.value(key);
    if (!stored)
        return fallback;
    auto decoded = json::decodeValue<T>(*stored);
    if (!decoded)
        return fallback;
    return std::move(*decoded);
}

// Encodes `value` and stores it under `key`.
template <typename T>
void saveDefaultsJSON(Settings& settings, const std::string& key, const T& value)
{
    settings.set(key, json::encodeValue(value));
}

} // namespace vimek
