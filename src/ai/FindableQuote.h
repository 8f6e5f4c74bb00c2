#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Page;

// A quote as the page's find can locate it: Markdown bold and code marks, a leading list
// or heading marker and link addresses removed, quotation marks and final dots trimmed.
std::string cleanQuote(const std::string& quote);
// The forms of a cleaned quote to try, longest first: the whole, then its first 8, 5 and 3
// words where it has more.
std::vector<std::string> quoteCandidates(const std::string& cleaned);
// The script that looks for `text` in the page (any case, wrapping round). With `keep`,
// the match stays selected, so the page shows it; otherwise the selection is cleared.
std::string findScript(const std::string& text, bool keep);
// The first candidate of the quote that the page finds, or none.
void findableQuote(Page& page, const std::string& quote, std::function<void(std::optional<std::string>)> done);

} // namespace vimek
