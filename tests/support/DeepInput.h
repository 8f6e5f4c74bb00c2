#pragma once

// Hostile inputs too large to keep as files: values nested far deeper than anything real.

#include <string>

namespace vimek::test {

// `levels` arrays inside one another around `inner`: "[[[inner]]]".
inline std::string nestedArrays(int levels, const std::string& inner = "")
{
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

} // namespace vimek::test
