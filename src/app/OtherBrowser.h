#pragma once

#include "model/BrowserServices.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

// The browser "Open in" offers among the desktop's handlers of https links, this browser
// left out: Chrome, Edge, Brave, Vivaldi, Opera or Firefox first, in that order, else the
// first other one; none when the desktop has no other.
std::optional<OtherBrowser> chooseOtherBrowser(const std::vector<OtherBrowser>& handlers);

// The desktop's handlers of https links, asked afresh.
std::vector<OtherBrowser> httpsHandlers();
// Opens `url` with the desktop entry `browser`; false when it could not be started.
bool openWithBrowser(const OtherBrowser& browser, const std::string& url);

} // namespace vimek
