#pragma once

// Reading JSON that comes from outside: files, pages, providers, extensions. Records are
// read with decode() (JsonCodec.h), which has the same depth limit as parse() below.

#include "platform/JsonCodec.h"

namespace vimek::json {

// Parses outside text into a document: discarded when it is not valid JSON, nests deeper
// than kMaxDepth, or is not a single value. Never throws. `comments` allows the comments
// that extension manifests may hold.
Json parse(std::string_view text, bool comments = false);

} // namespace vimek::json
