#pragma once

#include <string>

namespace vimek {

// Whether `url` falls under a host pattern as extensions write them ("<all_urls>",
// "*://*.example.com/*", "http://127.0.0.1/*"). The port is not part of a pattern, as in
// Chrome; "*" as scheme stands for http and https.
bool matchesPattern(const std::string& pattern, const std::string& url);

} // namespace vimek
