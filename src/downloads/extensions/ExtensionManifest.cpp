#include "downloads/extensions/ExtensionManifest.h"

#include "platform/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

namespace vimek {

namespace {

using nlohmann::json;

std::optional<std::string> text(const json& object, const char* key)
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

RunAt runAtOf(const json& script)
{
    auto value = text(script, "run_at").value_or("document_idle");
    if (value == "document_start")
        return RunAt::DocumentStart;
    if (value == "document_end")
        return RunAt::DocumentEnd;
    return RunAt::DocumentIdle;
}

std::vector<std::string> sortedUnique(std::vector<std::string> items)
{
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

std::vector<std::string> strings(const json& value)
{
    return manifestStrings(value);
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
    auto atLeast = icons.lower_bound(size);
    return atLeast != icons.end() ? atLeast->second : icons.rbegin()->second;
}

Result<ExtensionManifest> parseManifest(const std::string& source,
    const std::function<std::optional<std::string>(const std::string&)>& messages)
{
    json root = json::parse(source, nullptr, false, true);
    if (root.is_discarded() || !root.is_object())
        return fail("The extension's manifest.json isn't valid JSON.");
    auto localized = [&](std::string value) {
        if (messages && value.starts_with("__MSG_") && value.ends_with("__") && value.size() > 8)
            if (auto found = messages(value.substr(6, value.size() - 8)))
                return *found;
        return value;
    };
    ExtensionManifest m;
    if (auto version = root.find("manifest_version"); version != root.end() && version->is_number_integer())
        m.manifestVersion = version->get<int>();
    if (m.manifestVersion != 2 && m.manifestVersion != 3)
        return fail("This extension needs manifest version 2 or 3.");
    auto name = text(root, "name");
    if (!name)
        return fail("The extension's manifest.json has no name.");
    m.name = localized(*name);
    m.version = text(root, "version").value_or("");
    if (auto icons = root.find("icons"); icons != root.end() && icons->is_object())
        for (const auto& [size, path] : icons->items())
            if (path.is_string() && !size.empty() && std::all_of(size.begin(), size.end(), ::isdigit) && size.size() < 6)
                m.icons[std::stoi(size)] = path.get<std::string>();
    for (const auto& permission : strings(root.value("permissions", json::array()))) {
        if (isHostPattern(permission))
            m.hostPermissions.push_back(permission);
        else
            m.permissions.push_back(permission);
    }
    for (const auto& pattern : strings(root.value("host_permissions", json::array())))
        m.hostPermissions.push_back(pattern);
    if (auto scripts = root.find("content_scripts"); scripts != root.end() && scripts->is_array())
        for (const auto& entry : *scripts) {
            if (!entry.is_object())
                continue;
            ContentScript script;
            script.matches = strings(entry.value("matches", json::array()));
            script.excludeMatches = strings(entry.value("exclude_matches", json::array()));
            script.js = strings(entry.value("js", json::array()));
            script.css = strings(entry.value("css", json::array()));
            script.allFrames = entry.value("all_frames", false) == true;
            script.runAt = runAtOf(entry);
            if (!script.matches.empty() && (!script.js.empty() || !script.css.empty()))
                m.contentScripts.push_back(std::move(script));
        }
    const json action = root.contains("action") ? root["action"] : root.value("browser_action", json::object());
    m.popup = text(action, "default_popup");
    m.optionsPage = text(root.value("options_ui", json::object()), "page");
    if (!m.optionsPage)
        m.optionsPage = text(root, "options_page");
    const json background = root.value("background", json::object());
    if (auto worker = text(background, "service_worker"))
        m.backgroundScripts.push_back(*worker);
    m.backgroundPage = text(background, "page");
    for (const auto& script : strings(background.value("scripts", json::array())))
        m.backgroundScripts.push_back(script);
    if (auto resources = root.find("web_accessible_resources"); resources != root.end() && resources->is_array())
        for (const auto& entry : *resources) {
            if (entry.is_string())
                m.webAccessible.push_back({{entry.get<std::string>()}, {}});
            else if (entry.is_object())
                m.webAccessible.push_back(
                    {strings(entry.value("resources", json::array())), strings(entry.value("matches", json::array()))});
        }
    return m;
}

Result<ExtensionManifest> readManifest(const std::filesystem::path& folder)
{
    auto source = files::read(folder / "manifest.json");
    if (!source)
        return fail("There's no manifest.json in that extension.");
    json root = json::parse(*source, nullptr, false, true);
    std::string locale = root.is_object() ? text(root, "default_locale").value_or("en") : "en";
    json table;
    // A locale name is one folder name; anything else is not looked up.
    if (locale.find('/') == std::string::npos && locale.find("..") == std::string::npos)
        if (auto messages = files::read(folder / "_locales" / locale / "messages.json"))
            table = json::parse(*messages, nullptr, false, true);
    auto lookup = [&](const std::string& key) -> std::optional<std::string> {
        if (!table.is_object())
            return std::nullopt;
        for (const auto& [name, entry] : table.items()) {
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
