#pragma once

// Reading JSON that comes from outside: files, pages, providers, extensions.

#include "platform/JsonCodec.h"

namespace vimek::json {

// The deepest nesting of arrays and objects any file or reply of ours holds, with room to
// spare. The parser itself reads any depth, but copying, writing and destroying a document
// recurse once per level, so a value nested a hundred thousand levels (a few hundred
// kilobytes of brackets) would overflow the stack long after it was read.
inline constexpr int kMaxDepth = 512;

// How deeply the arrays and objects in `text` nest, read without recursion; counting stops
// past `limit`. Brackets inside strings do not count.
int nestingDepth(std::string_view text, int limit = kMaxDepth);

// Parses outside text into a document: discarded when it is not valid JSON, nests deeper
// than kMaxDepth, or is not a single value. Never throws. `comments` allows the comments
// that extension manifests may hold.
Json parse(std::string_view text, bool comments = false);

// decode() for a stored file: one nested deeper than kMaxDepth is refused, so that the
// store sets it aside as damaged rather than crashing when it is written back.
template <typename T>
Result<T> decodeFile(std::string_view text)
{
    if (nestingDepth(text) > kMaxDepth)
        return vimek::fail("nested too deeply");
    return decode<T>(text);
}

} // namespace vimek::json
