#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// The loose tabs of the window's active space, in window order: web pages that are not
// pinned and not in a folder.
std::vector<Tab*> looseTabs(const Browser& window);

// One line of a numbered tab list for the model: "3. Title (host)", the title cut to
// `limit` characters.
std::string numberedTabLine(size_t index, const Tab& tab, size_t limit);

// The text from its first "{" through its last "}", where a model wraps its JSON in prose;
// empty when there is no such pair.
std::string_view jsonObjectIn(std::string_view reply);

} // namespace vimek
