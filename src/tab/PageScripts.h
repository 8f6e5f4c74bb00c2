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

// The page scripts, compiled into the program.
namespace pagescripts {
// Link hover and context-menu link; main frame, document end, "vimek-links".
const std::string& linkHover();
// Unsupported-browser detector; main frame, document end, "vimek-links".
const std::string& compatDetector();
// The icon query, evaluated after a finished load; answers an address.
const std::string& iconQuery();
// The visible page text as Markdown: an expression whose value is the text. Run in
// "vimek-agent", so the page cannot change what it reads.
const std::string& pageMarkdown();
// Reading mode on or off: answers "on" or "off". Run in "vimek-links": closed by its own
// button or Escape, it tells that world's handler.
const std::string& reader();
// The element picker, the body of an async function for the page world: settles with the
// picked element's selector, or null.
const std::string& picker();
} // namespace pagescripts

// A page script that puts the site's own style text, and rules hiding the given selectors,
// into one style element of the page (made once), and answers "ok".
std::string siteRulesScript(const std::string& css, const std::vector<std::string>& hidden);

} // namespace vimek
