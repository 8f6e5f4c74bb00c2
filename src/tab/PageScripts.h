#pragma once

#include <string>
#include <vector>

namespace vimek {

// The browser's own script worlds. A handler and the scripts of a named world are
// invisible to the page's own scripts: they share only the DOM. Every world a page script
// is injected into costs each frame of every page a global object of its own as it starts,
// so the scripts that watch a page for the browser share one, "vimek-links", unless they
// must be kept apart from the others.
inline constexpr const char* linksWorldName = "vimek-links";
inline constexpr const char* passwordsWorldName = "vimek-passwords";
inline constexpr const char* agentWorldName = "vimek-agent";
// The now-playing card's pause and resume, which remember what the card paused.
inline constexpr const char* mediaWorldName = "vimek-media";
// The handler of the link-hover, context-link and compatibility messages.
inline constexpr const char* linksHandlerName = "vimek";
// The relay of the page's notification and location calls, and its handler (with reply),
// in "vimek-links".
inline constexpr const char* notifyHandlerName = "vimeknotify";
// The password script's handler, in the "vimek-passwords" world.
inline constexpr const char* passwordsHandlerName = "vimekpw";
// Writing help's handler, in the "vimek-agent" world: the page script reports selections
// in text fields to it.
inline constexpr const char* writingHandlerName = "vimekWrite";
// The page bridge's handler (with reply), in the tracker report's world, "vimek-links": a
// page's own scripts cannot add hosts to the privacy report.
inline constexpr const char* pageBridgeHandlerName = "vimekplus";

// The page scripts, compiled into the program.
namespace pagescripts {
// Link hover and context-menu link; main frame, document end, "vimek-links".
const std::string& linkHover();
// Whether the upload input being opened asks for a folder; all frames, document end,
// "vimek-links".
const std::string& uploadInput();
// Unsupported-browser detector; main frame, document end, "vimek-links".
const std::string& compatDetector();
// The icon query, evaluated after a finished load; answers an address.
const std::string& iconQuery();
// The relay; top frame, document start, "vimek-links".
const std::string& notifyRelay();
// The page-world end of the relay; top frame, document start.
const std::string& relayClient();
// The page's Notification; top frame, document start, page world, ordinary windows only.
const std::string& notificationShim();
// The location guard; all frames, document start, page world.
const std::string& locationGuard();
// Login forms and fields, and window.__vimekFill; top frame, document start, "vimek-passwords".
const std::string& passwordFields();
// The visible page text as Markdown: an expression whose value is the text. Run in
// "vimek-agent", so the page cannot change what it reads.
const std::string& pageMarkdown();
// Reading mode on or off: answers "on" or "off". Run in "vimek-links": closed by its own
// button or Escape, it tells that world's handler.
const std::string& reader();
// The element picker, the body of an async function for the page world: settles with the
// picked element's selector, or null.
const std::string& picker();
// The hosts a frame loads from, posted to "vimekplus"; every frame, document start,
// "vimek-links".
const std::string& trackerReport();
} // namespace pagescripts

// A page script that puts the site's own style text, and rules hiding the given selectors,
// into one style element of the page (made once), and answers "ok".
std::string siteRulesScript(const std::string& css, const std::vector<std::string>& hidden);

} // namespace vimek
