#pragma once

#include "platform/Error.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// When a content script runs in a document.
enum class RunAt { DocumentStart, DocumentEnd, DocumentIdle };

struct ContentScript {
    std::vector<std::string> matches;
    std::vector<std::string> excludeMatches;
    std::vector<std::string> js;
    std::vector<std::string> css;
    bool allFrames = false;
    RunAt runAt = RunAt::DocumentIdle;
};

struct WebAccessible {
    std::vector<std::string> resources;
    // Empty: reachable from every page (the list form of manifest version 2).
    std::vector<std::string> matches;
};

// What the browser reads of a package's manifest.json. Version 2 and 3 read alike: where
// version 2 keeps host patterns among its permissions, they are moved to hostPermissions.
struct ExtensionManifest {
    int manifestVersion = 3;
    std::string name;
    std::string version;
    // Icon size in pixels -> path inside the package.
    std::map<int, std::string> icons;
    std::vector<std::string> permissions;
    std::vector<std::string> hostPermissions;
    std::vector<ContentScript> contentScripts;
    std::optional<std::string> popup;
    std::optional<std::string> optionsPage;
    // The background: a service worker's script, or a version 2 page or script list.
    std::optional<std::string> backgroundPage;
    std::vector<std::string> backgroundScripts;
    std::vector<WebAccessible> webAccessible;

    // Every host pattern the package asks for: host permissions and the content scripts'
    // matches, each once, sorted.
    std::vector<std::string> requestedPatterns() const;
    // The named permissions, each once, sorted.
    std::vector<std::string> requestedPermissions() const;
    // The path of the icon closest to `size` pixels (the smallest one at least that big,
    // else the largest); none without icons.
    std::optional<std::string> iconFor(int size) const;
};

// The texts of a manifest value that is one text or a list of them; anything else gives none.
std::vector<std::string> manifestStrings(const nlohmann::json& value);

// Reads `folder`/manifest.json, taking "__MSG_name__" texts from _locales (the default
// locale's messages.json). A missing or broken manifest is an error fit to show.
Result<ExtensionManifest> readManifest(const std::filesystem::path& folder);
// The same from the text of a manifest; `messages` looks a message name up (none: the
// text stays as written).
Result<ExtensionManifest> parseManifest(const std::string& text,
    const std::function<std::optional<std::string>(const std::string&)>& messages = {});

} // namespace vimek
