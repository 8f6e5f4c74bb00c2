#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vimek {

// A citation mark of an answer, "[[n: quote]]", and the link it becomes:
// "vimek-cite://n?q=quote" with everything but letters, marks and digits percent-encoded.
struct CitationLink {
    int number = 1;
    std::string quote;

    friend bool operator==(const CitationLink&, const CitationLink&) = default;
};

constexpr std::string_view citationScheme = "vimek-cite";

// The text with every "[[n: quote]]" replaced by a Markdown link of its superscript number
// (or "↗" when n is not a number) to the citation address.
std::string linkCitations(std::string_view text);
// The citation a link points at; none for any other address. A host that is not a number
// gives page 1.
std::optional<CitationLink> parseCitationLink(std::string_view url);
// The text without its citation marks (a mark after a space goes with that space).
std::string stripCitations(std::string_view text);
// The page numbers the marks cite.
std::set<int> citedNumbers(std::string_view text);
// Percent-encodes every byte of characters other than Unicode letters, marks and digits.
std::string encodeCitationQuote(std::string_view quote);

} // namespace vimek
