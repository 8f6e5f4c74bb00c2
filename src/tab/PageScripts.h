#pragma once

#include <string>
#include <vector>

namespace vimek {

// The browser's own script worlds. A handler and the scripts of a named world are
// invisible to the page's own scripts: they share only the DOM.
inline constexpr const char* linksWorldName = "vimek-links";
inline constexpr const char* passwordsWorldName = "vimek-passwords";
inline constexpr const char* agentWorldName = "vimek-agent";
// The handler of the link-hover, context-link and compatibility messages.
inline constexpr const char* linksHandlerName = "vimek";
// The handler that the page world's scripts post to and that answers each message.
inline constexpr const char* bridgeHandlerName = "vimekplus";

// The page scripts, compiled into the program.
namespace pagescripts {
// Link hover and context-menu link; main frame, document end, "vimek-links".
const std::string& linkHover();
// Unsupported-browser detector; main frame, document end, "vimek-links".
const std::string& compatDetector();
// The icon query, evaluated after a finished load; answers an address.
const std::string& iconQuery();
// The hosts a frame loads from, posted to "vimekplus"; every frame, document start, the
// page's own world.
const std::string& trackerReport();
} // namespace pagescripts

// A page script that puts the site's own style text, and rules hiding the given selectors,
// into one style element of the page (made once), and answers "ok".
std::string siteRulesScript(const std::string& css, const std::vector<std::string>& hidden);

} // namespace vimek
