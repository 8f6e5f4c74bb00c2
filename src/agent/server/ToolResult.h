#pragma once

#include "platform/JsonCodec.h"

#include <string>

namespace vimek {

// The one shape every browser tool answers in: "content" with a single text item and an
// "isError" flag. Agents read the text, so a refusal says what to do next.
json::Json toolResult(const std::string& text, bool isError);

// A text result holding `value` as pretty-printed JSON with sorted keys. A value that can't
// be written gives an empty text, still not an error.
json::Json toolJSON(const json::Json& value);

} // namespace vimek
