/*
 * Holds settings as two JSON objects, stored values read from a file and defaults registered at
 * run time, and answers each read from the stored one first. A change goes into the stored object,
 * marks it dirty and arms a timer whose expiry writes the whole object back. Signals go out when
 * the effective value differs before and after, so storing a value equal to the default is saved
 * silently. The destructor writes what is still pending.
 */
#include "platform/Settings.h"

#include "platform/Files.h"
#include "platform/JsonParse.h"
#include "platform/Paths.h"

#include <memory>

namespace vimek {

namespace {

// Does not own the store: it points at the default one or at one passed to setShared, and that
// store's destructor clears it.
Settings* g_sharedSettings = nullptr;

} // namespace

Settings::Settings(std::filesystem::path file, TimeSource& time)
    : m_file(std::move(file))
    , m_time(time)
{
    load();
}

Settings::~Settings()
{
    flush();
    if (g_sharedSettings == this)
        g_sharedSettings = nullptr;
}

Settings& Settings::shared()
{
    if (!g_sharedSettings) {
        // Reached each time no store is installed, so after setShared(nullptr) the next call
        // builds a new default store and reads the file again.
        static std::unique_ptr<Settings> defaultStore;
        defaultStore = std::make_unique<Settings>(paths::configDirectory() / "settings.json", mainLoopTime());
        g_sharedSettings = defaultStore.get();
    }
    return *g_sharedSettings;
}

void Settings::setShared(Settings* settings)
{
    g_sharedSettings = settings;
}

// Runs once, from the constructor, before defaults or listeners exist, so it emits nothing. It
// does not mark the store dirty, so opening alone does not rewrite the file.
void Settings::load()
{
    std::error_code ec;
    if (!std::filesystem::exists(m_file, ec))
        return;
    auto text = files::read(m_file);
    std::optional<std::string> problem;
    std::vector<std::string> dropped;
    if (!text) {
        problem = text.error().message;
    } else {
        auto parsed = json::parseObjectMembers(*text, dropped);
        if (parsed.is_discarded())
            problem = "settings.json is not a JSON object";
        else
            m_stored = std::move(parsed);
    }
    if (problem) {
        // Keep the user's file for inspection and never write over it.
        auto moved = files::moveAside(m_file);
        m_loadError = Error{*problem};
        m_stored = json::Json::object();
        m_loadNotice = moved ? "Your settings couldn't be read, so Vimek is using the default settings and kept the file as “"
                + moved->filename().string() + "”."
                             : "Your settings couldn't be read from “" + m_file.filename().string()
                + "”, so Vimek is using the default settings for now.";
        return;
    }
    if (dropped.empty())
        return;
    // The other settings stay; the file as it was is kept before the next save leaves the
    // unreadable ones out.
    std::string names;
    for (const auto& key : dropped)
        names += (names.empty() ? "“" : ", “") + key + "”";
    auto copied = files::copyAside(m_file);
    m_loadError = Error{"settings nested too deeply: " + names};
    m_loadNotice = (dropped.size() == 1 ? "The setting " : "The settings ") + names
        + " couldn't be read, so Vimek is using " + (dropped.size() == 1 ? "its default" : "their defaults")
        + (copied ? " and kept the file as it was as “" + copied->filename().string() + "”." : ".");
}

void Settings::registerDefaults(const json::Json& defaults)
{
    if (!defaults.is_object())
        return;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        // Worked out before the default is overwritten, since it needs the old one. A stored value
        // hides the default, so then nobody is told; a default not yet registered compares as
        // null.
        bool changedEffective = !m_stored.contains(it.key()) && m_defaults.value(it.key(), json::Json()) != it.value();
        m_defaults[it.key()] = it.value();
        if (changedEffective)
            emit(it.key());
    }
}

// A stored null counts as present: it hides the default, and the typed getters below then return
// the caller's fallback.
std::optional<json::Json> Settings::value(const std::string& key) const
{
    if (auto it = m_stored.find(key); it != m_stored.end())
        return *it;
    if (auto it = m_defaults.find(key); it != m_defaults.end())
        return *it;
    return std::nullopt;
}

bool Settings::isStored(const std::string& key) const
{
    return m_stored.contains(key);
}

bool Settings::boolValue(const std::string& key, bool fallback) const
{
    auto v = value(key);
    if (!v)
        return fallback;
    if (v->is_boolean())
        return v->get<bool>();
    if (v->is_number())
        return v->get<double>() != 0;
    return fallback;
}

double Settings::doubleValue(const std::string& key, double fallback) const
{
    auto v = value(key);
    if (v && v->is_number())
        return v->get<double>();
    if (v && v->is_boolean())
        return v->get<bool>() ? 1 : 0;
    return fallback;
}

std::int64_t Settings::intValue(const std::string& key, std::int64_t fallback) const
{
    auto v = value(key);
    // Integers are taken directly because a detour through double would lose digits above 2^53; a
    // fraction is cut, so 2.9 gives 2.
    if (v && v->is_number_integer())
        return v->get<std::int64_t>();
    if (v && v->is_number())
        return static_cast<std::int64_t>(v->get<double>());
    if (v && v->is_boolean())
        return v->get<bool>() ? 1 : 0;
    return fallback;
}

std::string Settings::stringValue(const std::string& key, const std::string& fallback) const
{
    auto v = value(key);
    if (v && v->is_string())
        return v->get<std::string>();
    return fallback;
}

void Settings::set(const std::string& key, json::Json newValue)
{
    if (auto it = m_stored.find(key); it != m_stored.end() && *it == newValue)
        return;
    auto before = value(key);
    m_stored[key] = std::move(newValue);
    scheduleSave();
    if (before != value(key))
        emit(key);
}

void Settings::remove(const std::string& key)
{
    if (!m_stored.contains(key))
        return;
    auto before = value(key);
    m_stored.erase(key);
    scheduleSave();
    if (before != value(key))
        emit(key);
}

// Creates the signal on first request. Map nodes do not move, so the reference stays valid as
// other keys are added.
sigc::signal<void()>& Settings::changed(const std::string& key)
{
    return m_signals[key];
}

void Settings::emit(const std::string& key)
{
    if (auto it = m_signals.find(key); it != m_signals.end())
        it->second.emit();
    m_anyChanged.emit(key);
}

void Settings::scheduleSave()
{
    m_dirty = true;
    // A running timer is left alone, so changes at 0 s and 0.3 s share one write at 0.5 s and
    // steady changes cannot postpone it.
    if (m_saveTimer.pending())
        return;
    m_saveTimer = m_time.after(saveDelay, [this] { flush(); });
}

void Settings::flush()
{
    m_saveTimer.cancel();
    if (!m_dirty)
        return;
    // Cleared first and set again on failure. The replace handler swaps invalid UTF-8 for U+FFFD,
    // where the default one would make dump throw.
    m_dirty = false;
    // A failed write keeps the values in memory; the next change tries again.
    if (!files::writeAtomically(m_file, m_stored.dump(2, ' ', false, json::Json::error_handler_t::replace)))
        m_dirty = true;
}

} // namespace vimek
