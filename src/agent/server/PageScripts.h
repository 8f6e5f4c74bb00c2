#pragma once

#include "platform/JsonCodec.h"

#include <string>
#include <string_view>

namespace vimek {

// The source of one of the agent's page scripts (scripts/NAME.js, compiled in); empty for
// a name that has none. Each is the body of a function that reads its arguments as local
// names and returns one value.
std::string_view pageScriptSource(std::string_view name);

// Whether a script works on elements and so starts with the shared element helpers.
enum class ElementHelpers { Without, With };

// One expression that runs `body` with `arguments` bound as local names. Argument values go
// in as JSON literals, so no text of an agent or a page can change what the script does;
// the names are ours. An element script reports an invalid selector as a refusal object
// ({"error": ...}) instead of failing.
std::string pageScriptExpression(std::string_view body, const json::Json& arguments, ElementHelpers helpers);

} // namespace vimek
