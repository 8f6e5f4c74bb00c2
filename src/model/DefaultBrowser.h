#pragma once

#include <string>

namespace vimek {

// The desktop entry the browser installs for http and https links.
inline constexpr const char* browserDesktopID = "org.vimek.Browser.desktop";

// Whether the desktop would open an https address with this browser: its default handler
// for the scheme is our desktop entry. False when the desktop names no handler.
bool isDefaultBrowser();

} // namespace vimek
