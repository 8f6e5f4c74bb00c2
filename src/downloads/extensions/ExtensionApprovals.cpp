/*
 * Keeps the user's consent to extensions in two settings: a list of approved ids and, per id, the
 * permissions and host patterns accepted. Nothing is cached, so each question reads the settings
 * again, and a value of the wrong JSON type counts as nothing given. A request is compared with
 * the stored grant, an approval is merged into it, and a one-time migration fills both settings
 * from the packages on disk.
 */
#include "downloads/extensions/ExtensionApprovals.h"

#include "platform/Files.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace vimek {

namespace {

std::vector<std::string> stringsOf(const json::Json& value)
{
    std::vector<std::string> out;
    if (value.is_array())
        for (const auto& item : value)
            if (item.is_string())
                out.push_back(item.get<std::string>());
    return out;
}

// Compares whole strings and keeps the order of `wanted`: {tabs, storage} against {storage} leaves
// {tabs}. A pattern that a wider given one would cover still counts as missing.
std::vector<std::string> without(const std::vector<std::string>& wanted, const std::vector<std::string>& given)
{
    std::set<std::string> have(given.begin(), given.end());
    std::vector<std::string> out;
    for (const auto& item : wanted)
        if (!have.contains(item))
            out.push_back(item);
    return out;
}

// Sorting comes first because std::unique drops only neighbouring duplicates: {tabs, storage} with
// {tabs} becomes {storage, tabs}.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

} // namespace

std::vector<std::string> ExtensionApprovals::ids() const
{
    return stringsOf(m_settings.value("approvedExtensions").value_or(json::Json::array()));
}

bool ExtensionApprovals::isApproved(const std::string& id) const
{
    auto list = ids();
    return std::find(list.begin(), list.end(), id) != list.end();
}

ExtensionAccess ExtensionApprovals::granted(const std::string& id) const
{
    auto grants = m_settings.value("extensionGrants").value_or(json::Json::object());
    if (!grants.is_object() || !grants.contains(id) || !grants[id].is_object())
        return {};
    return {stringsOf(grants[id].value("permissions", json::Json::array())),
        stringsOf(grants[id].value("patterns", json::Json::array()))};
}

ExtensionAccess ExtensionApprovals::missing(const std::string& id, const ExtensionAccess& requested)
{
    // The id list decides first: a grant left under an id that is not in the list counts for
    // nothing.
    if (!isApproved(id))
        return requested;
    auto grants = m_settings.value("extensionGrants").value_or(json::Json::object());
    if (!grants.is_object() || !grants.contains(id)) {
        approve(id, requested);
        return {};
    }
    auto given = granted(id);
    return {without(requested.permissions, given.permissions), without(requested.patterns, given.patterns)};
}

void ExtensionApprovals::approve(const std::string& id, const ExtensionAccess& access)
{
    auto list = ids();
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
    auto grants = m_settings.value("extensionGrants").value_or(json::Json::object());
    if (!grants.is_object())
        grants = json::Json::object();
    auto given = granted(id);
    grants[id] = {{"permissions", joined(given.permissions, access.permissions)},
        {"patterns", joined(given.patterns, access.patterns)}};
    // Grants go in before the id. An approved id without a grant entry would make missing() record
    // whatever is asked for next.
    m_settings.set("extensionGrants", grants);
    m_settings.set("approvedExtensions", list);
}

void ExtensionApprovals::migrateOnce(const std::filesystem::path& folder,
    const std::function<std::optional<ExtensionAccess>(const std::filesystem::path&)>& requestedOf)
{
    auto marker = folder / markerName;
    std::error_code error;
    if (std::filesystem::exists(marker, error))
        return;
    if (!m_settings.isStored("approvedExtensions")) {
        // With an error code, a folder that cannot be opened gives an empty loop instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_directory(error) && !entry.path().filename().string().starts_with("."))
                if (auto access = requestedOf(entry.path()))
                    approve(entry.path().filename().string(), *access);
        // When no package was approved the key is still absent, so an empty list is stored.
        if (!m_settings.isStored("approvedExtensions"))
            m_settings.set("approvedExtensions", json::Json::array());
    }
    (void)files::writeAtomically(marker, "");
}

} // namespace vimek
