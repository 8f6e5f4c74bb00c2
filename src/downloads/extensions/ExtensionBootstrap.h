#pragma once

#include "downloads/extensions/ExtensionManifest.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vimek {

// The script that gives an extension's code its chrome.* and browser.* objects. In a
// content script's world it posts to the extension's own channel; in the extension's own
// pages (the page world of a "vimek-extension://ID/" document) it sends events to the page
// bridge below, which posts to its own channel from its own world. Calls go to
// the browser as {api, args}; what the browser does not answer rejects with "Not
// supported in Vimek.".
std::string extensionBootstrap(const std::string& id, const nlohmann::json& manifest, bool contentScript);

// The channel of an extension's content scripts: they reach it from their world only.
std::string contentChannel(const std::string& id);
inline constexpr const char* pageChannel = "vimekext";
std::string contentWorld(const std::string& id);

// The world of the extension's own pages' bridge, which alone holds its channel; the bridge
// acts only in a document whose own address is the extension's, so a web page that is
// leaving for an extension address never reaches it. Each message is {href, call}.
std::string extensionPageWorld(const std::string& id);
std::string extensionPageChannel(const std::string& id);
std::string extensionPageBridge(const std::string& id);
// The first statement of a function the browser runs in a page's world for the extension:
// it returns at once unless the document now shown is one of the extension's own.
std::string extensionPageGuard(const std::string& id);

// The generated page that runs a background script list (or a service worker's script).
std::string backgroundPageHTML(const ExtensionManifest& manifest);
inline constexpr const char* backgroundPath = "/_vimek/background.html";

} // namespace vimek
