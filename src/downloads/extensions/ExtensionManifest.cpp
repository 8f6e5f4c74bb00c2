/*
 * Turns an extension's manifest.json into an ExtensionManifest, or into an error that can be
 * shown. readManifest loads the file and the default locale's messages, then hands the text and a
 * lookup into those messages to parseManifest, which parses it and lets readParsedManifest fill
 * the fields. The strict helpers built around typed throw WrongType on a value of the wrong JSON
 * type, and parseManifest catches it and returns a failed Result.
 */
#include "downloads/extensions/ExtensionManifest.h"

#include "platform/Files.h"
#include "platform/JsonCodec.h"
#include "platform/JsonParse.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace vimek {

namespace {

using Json = nlohmann::json;

// The lenient reader: a missing key, another type and an empty string all give nothing. textAt is
// the strict one, which throws on another type.
std::optional<std::string> text(const Json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        return std::nullopt;
    return found->get<std::string>();
}

// Host patterns among version 2 permissions: "<all_urls>" and anything with "://".
bool isHostPattern(const std::string& permission)
{
    return permission == "<all_urls>" || permission.find("://") != std::string::npos;
}

RunAt runAtOf(const Json& script)
{
    auto value = text(script, "run_at").value_or("document_idle");
    if (value == "document_start")
        return RunAt::DocumentStart;
    if (value == "document_end")
        return RunAt::DocumentEnd;
    return RunAt::DocumentIdle;
}

// Works on its own copy, so a caller's list keeps its order. Sorting comes first because
// std::unique drops only equal neighbours.
std::vector<std::string> sortedUnique(std::vector<std::string> items)
{
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

} // namespace

std::vector<std::string> manifestStrings(const nlohmann::json& value)
{
    std::vector<std::string> out;
    if (value.is_string())
        out.push_back(value.get<std::string>());
    else if (value.is_array())
        for (const auto& item : value)
            if (item.is_string())
                out.push_back(item.get<std::string>());
    return out;
}

std::vector<std::string> ExtensionManifest::requestedPatterns() const
{
    std::vector<std::string> all = hostPermissions;
    for (const auto& script : contentScripts)
        all.insert(all.end(), script.matches.begin(), script.matches.end());
    return sortedUnique(std::move(all));
}

std::vector<std::string> ExtensionManifest::requestedPermissions() const
{
    return sortedUnique(permissions);
}

std::optional<std::string> ExtensionManifest::iconFor(int size) const
{
    if (icons.empty())
        return std::nullopt;
    // With icons of 16, 48 and 128, a size of 32 gets the 48 one; 256 is past the end and gets
    // 128, the last key of the sorted map.
    auto atLeast = icons.lower_bound(size);
    return atLeast != icons.end() ? atLeast->second : icons.rbegin()->second;
}

namespace {

// A key of the manifest whose value has the wrong type; parseManifest turns it into the
// message that refuses the extension.
struct WrongType {
    std::string key;
};

// A member that must be of one JSON type when present; null counts as absent.
const Json* typed(const Json& object, const char* key, std::string_view path, Json::value_t type)
{
    if (!object.is_object())
        return nullptr;
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    // The parser stores non-negative integers as number_unsigned, so comparing types directly
    // would refuse a plain 3; is_number_integer takes both kinds.
    bool ok = type == Json::value_t::number_integer ? found->is_number_integer() : found->type() == type;
    if (!ok)
        throw WrongType{std::string(path)};
    // Points into `object`, so it is good only while that value lives unchanged.
    return &*found;
}

std::optional<std::string> textAt(const Json& object, const char* key, std::string_view path)
{
    const Json* value = typed(object, key, path, Json::value_t::string);
    if (!value || value->get_ref<const std::string&>().empty())
        return std::nullopt;
    return value->get<std::string>();
}

// A list of strings, which manifests may also give as one string.
std::vector<std::string> stringsAt(const Json& object, const char* key, std::string_view path)
{
    if (!object.is_object())
        return {};
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_string() && !found->is_array())
        throw WrongType{std::string(path)};
    // Iterating a JSON string yields that string once, so the single form passes and a list has
    // each item tested. manifestStrings then has nothing to skip.
    for (const auto& item : *found)
        if (!item.is_string())
            throw WrongType{std::string(path)};
    return manifestStrings(*found);
}

const Json& objectAt(const Json& object, const char* key, std::string_view path)
{
    // Static because a reference to it is returned. Looking up a key in this empty object finds
    // nothing, so callers can read from a missing section without testing for it.
    static const Json none = Json::object();
    const Json* value = typed(object, key, path, Json::value_t::object);
    return value ? *value : none;
}

Result<ExtensionManifest> readParsedManifest(const Json& root,
    const std::function<std::optional<std::string>(const std::string&)>& messages)
{
    // Only a value that is a message name as a whole is replaced: "__MSG_appName__" has 15
    // characters, so substr(6, 7) looks up "appName". The size test keeps size() - 8 from wrapping
    // round on "__MSG__". A name that isn't found stays as written.
    auto localized = [&](std::string value) {
        if (messages && value.starts_with("__MSG_") && value.ends_with("__") && value.size() > 8)
            if (auto found = messages(value.substr(6, value.size() - 8)))
                return *found;
        return value;
    };
    ExtensionManifest m;
    // A missing or non-integer value leaves the field's default of 3, which passes the check
    // below.
    if (auto version = root.find("manifest_version"); version != root.end() && version->is_number_integer())
        m.manifestVersion = version->get<int>();
    if (m.manifestVersion != 2 && m.manifestVersion != 3)
        return fail("This extension needs manifest version 2 or 3.");
    auto name = textAt(root, "name", "name");
    if (!name)
        return fail("The extension's manifest.json has no name.");
    m.name = localized(*name);
    m.version = textAt(root, "version", "version").value_or("");
    for (const auto& [size, path] : objectAt(root, "icons", "icons").items()) {
        if (!path.is_string())
            throw WrongType{"icons." + size};
        // Five digits fit an int, so stoi can't overflow. A key that isn't a plain number is
        // skipped, though its value must still be a string.
        if (!size.empty() && std::all_of(size.begin(), size.end(), ::isdigit) && size.size() < 6)
            m.icons[std::stoi(size)] = path.get<std::string>();
    }
    // Host patterns are moved out whichever version the manifest has. The separate version 3 list
    // is appended after them, and duplicates stay until requestedPatterns.
    for (const auto& permission : stringsAt(root, "permissions", "permissions")) {
        if (isHostPattern(permission))
            m.hostPermissions.push_back(permission);
        else
            m.permissions.push_back(permission);
    }
    for (const auto& pattern : stringsAt(root, "host_permissions", "host_permissions"))
        m.hostPermissions.push_back(pattern);
    if (const Json* scripts = typed(root, "content_scripts", "content_scripts", Json::value_t::array))
        for (const auto& entry : *scripts) {
            if (!entry.is_object())
                throw WrongType{"content_scripts"};
            ContentScript script;
            script.matches = stringsAt(entry, "matches", "content_scripts.matches");
            script.excludeMatches = stringsAt(entry, "exclude_matches", "content_scripts.exclude_matches");
            script.js = stringsAt(entry, "js", "content_scripts.js");
            script.css = stringsAt(entry, "css", "content_scripts.css");
            const Json* allFrames = typed(entry, "all_frames", "content_scripts.all_frames", Json::value_t::boolean);
            script.allFrames = allFrames && allFrames->get<bool>();
            // Called only for its type check, and the result is dropped: runAtOf reads leniently
            // and would take a number here for "document_idle".
            textAt(entry, "run_at", "content_scripts.run_at");
            script.runAt = runAtOf(entry);
            // An entry with no matches, or with neither scripts nor styles, has nothing to do and
            // is dropped without an error. Its matches then don't reach requestedPatterns either.
            if (!script.matches.empty() && (!script.js.empty() || !script.css.empty()))
                m.contentScripts.push_back(std::move(script));
        }
    // The presence of the key decides, not its value: with "action": null, browser_action is not
    // consulted and there is no popup.
    const bool hasAction = root.contains("action");
    const Json& action = hasAction ? objectAt(root, "action", "action") : objectAt(root, "browser_action", "browser_action");
    m.popup = textAt(action, "default_popup", hasAction ? "action.default_popup" : "browser_action.default_popup");
    m.optionsPage = textAt(objectAt(root, "options_ui", "options_ui"), "page", "options_ui.page");
    if (!m.optionsPage)
        m.optionsPage = textAt(root, "options_page", "options_page");
    const Json& background = objectAt(root, "background", "background");
    if (auto worker = textAt(background, "service_worker", "background.service_worker"))
        m.backgroundScripts.push_back(*worker);
    m.backgroundPage = textAt(background, "page", "background.page");
    for (const auto& script : stringsAt(background, "scripts", "background.scripts"))
        m.backgroundScripts.push_back(script);
    if (const Json* resources = typed(root, "web_accessible_resources", "web_accessible_resources", Json::value_t::array))
        for (const auto& entry : *resources) {
            if (entry.is_string())
                m.webAccessible.push_back({{entry.get<std::string>()}, {}});
            else if (entry.is_object())
                m.webAccessible.push_back({stringsAt(entry, "resources", "web_accessible_resources.resources"),
                    stringsAt(entry, "matches", "web_accessible_resources.matches")});
            else
                throw WrongType{"web_accessible_resources"};
        }
    return m;
}

} // namespace

Result<ExtensionManifest> parseManifest(const std::string& source,
    const std::function<std::optional<std::string>(const std::string&)>& messages)
{
    Json root = vimek::json::parse(source, /*comments=*/true);
    if (root.is_discarded() || !root.is_object())
        return fail("The extension's manifest.json isn't valid JSON.");
    // WrongType isn't a std::exception, so it needs a handler of its own. Json::exception covers
    // what the library throws on a failed conversion.
    try {
        return readParsedManifest(root, messages);
    } catch (const WrongType& wrong) {
        return fail("The extension's manifest.json has the wrong kind of value for \"" + wrong.key + "\".");
    } catch (const Json::exception& e) {
        return fail(std::string("The extension's manifest.json can't be read: ") + e.what());
    }
}

Result<ExtensionManifest> readManifest(const std::filesystem::path& folder)
{
    auto source = files::read(folder / "manifest.json");
    if (!source)
        return fail("There's no manifest.json in that extension.");
    // Parsed here only to learn the locale, since the messages must be at hand before
    // parseManifest reads the same text. A broken manifest just gives "en" here and is reported
    // there.
    Json root = vimek::json::parse(*source, /*comments=*/true);
    std::string locale = root.is_object() ? text(root, "default_locale").value_or("en") : "en";
    // Stays null when no message file is read, and then every lookup finds nothing.
    Json table;
    // A locale name is one folder name; anything else is not looked up.
    if (locale.find('/') == std::string::npos && locale.find("..") == std::string::npos)
        if (auto messages = files::read(folder / "_locales" / locale / "messages.json"))
            table = vimek::json::parse(*messages, /*comments=*/true);
    auto lookup = [&](const std::string& key) -> std::optional<std::string> {
        if (!table.is_object())
            return std::nullopt;
        for (const auto& [name, entry] : table.items()) {
            // Names match without regard to case, so the table is scanned rather than searched by
            // key. Sizes are compared first because std::equal would read past the end of a
            // shorter key.
            if (name.size() != key.size()
                || !std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                continue;
            if (auto message = text(entry, "message"))
                return message;
        }
        return std::nullopt;
    };
    return parseManifest(*source, lookup);
}

} // namespace vimek
