#pragma once

#include "downloads/extensions/ExtensionManifest.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vimek {

// The script that gives an extension's code its chrome.* and browser.* objects. In a
// content script's world it posts to the extension's own channel; in the extension's own
// pages (the page world of a "vimek-extension://ID/" document) to "vimekext". Calls go to
// the browser as {api, args}; what the browser does not answer rejects with "Not
// supported in Vimek.".
std::string extensionBootstrap(const std::string& id, const nlohmann::json& manifest, bool contentScript);

// The channel of an extension's content scripts: they reach it from their world only.
std::string contentChannel(const std::string& id);
inline constexpr const char* pageChannel = "vimekext";
std::string contentWorld(const std::string& id);

// The generated page that runs a background script list (or a service worker's script).
std::string backgroundPageHTML(const ExtensionManifest& manifest);
inline constexpr const char* backgroundPath = "/_vimek/background.html";

} // namespace vimek
