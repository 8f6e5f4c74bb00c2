#pragma once

#include <string_view>

namespace vimek {

// Writing help's page scripts (scripts/NAME.js, compiled in); empty for a name that has
// none. "writing" watches the page's fields and runs once per document; "writingSelection"
// and "writingReplace" are function bodies run on demand.
std::string_view writingScriptSource(std::string_view name);

} // namespace vimek
