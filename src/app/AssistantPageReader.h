#pragma once

#include "ai/AICall.h"

#include <cstddef>
#include <functional>
#include <string>

namespace vimek {

class Tab;
class BrowserToolExecutor;

// The assistant's page reader: the browser-tool executor's "read_page", called as a
// trusted caller about the tab's own window, gives the tab's text (empty when it has
// none). Destroying the handle drops the answer.
[[nodiscard]] AICall readPageText(BrowserToolExecutor& executor, Tab& tab, std::size_t maxChars,
    std::function<void(std::string)> done);

} // namespace vimek
