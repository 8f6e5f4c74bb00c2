#pragma once

#include "platform/Settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vimek {

// What an extension may use: named permissions and host patterns.
struct ExtensionAccess {
    std::vector<std::string> permissions;
    std::vector<std::string> patterns;
    bool empty() const { return permissions.empty() && patterns.empty(); }
    friend bool operator==(const ExtensionAccess&, const ExtensionAccess&) = default;
};

// The extensions the user approved, and what each was given. "approvedExtensions" keeps
// the ids as it always has; "extensionGrants" keeps, per id, the permissions and patterns
// the user saw and accepted, so a later version asking for more is asked about again
// instead of being handed it.
class ExtensionApprovals {
public:
    explicit ExtensionApprovals(Settings& settings) : m_settings(settings) { }

    bool isApproved(const std::string& id) const;
    // What `requested` holds beyond what `id` was given. An id approved before grants
    // were kept counts as given what it asks for now, and is recorded so.
    ExtensionAccess missing(const std::string& id, const ExtensionAccess& requested);
    // The user accepted `access` for `id`: it is added to what the id was given.
    void approve(const std::string& id, const ExtensionAccess& access);
    // What `id` was given; empty when it never was.
    ExtensionAccess granted(const std::string& id) const;

    // The first launch that keeps approvals: every package already in `folder` counts as
    // approved with what it asks for (`requestedOf` reads it). Done once, marked by a file
    // in the folder, so a lost settings file later approves nothing.
    void migrateOnce(const std::filesystem::path& folder,
        const std::function<std::optional<ExtensionAccess>(const std::filesystem::path&)>& requestedOf);
    static constexpr const char* markerName = ".approvals-kept";

private:
    std::vector<std::string> ids() const;
    Settings& m_settings;
};

} // namespace vimek
