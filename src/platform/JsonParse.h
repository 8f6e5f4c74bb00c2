#pragma once

// Reading JSON that comes from outside: files, pages, providers, extensions. Records are
// read with decode() (JsonCodec.h), which has the same depth limit as parse() below.

#include "platform/JsonCodec.h"

namespace vimek::json {

// Parses outside text into a document: discarded when it is not valid JSON, nests deeper
// than kMaxDepth, or is not a single value. Never throws. `comments` allows the comments
// that extension manifests may hold.
Json parse(std::string_view text, bool comments = false);

// Parses a file that holds one JSON object, keeping what can be kept: a member whose value
// nests deeper than kMaxDepth is left out and its key added to `dropped`, where parse()
// would refuse the whole text. Discarded when the text is not valid JSON or no object.
Json parseObjectMembers(std::string_view text, std::vector<std::string>& dropped);

} // namespace vimek::json
