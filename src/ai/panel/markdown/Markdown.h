#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vimek::Markdown {

// One block of an answer. The dialect is small and line-oriented: headings, paragraphs,
// flat lists, fenced code, quote lines, tables and rules; inline syntax is left in the text.
struct Block {
    enum class Kind { Heading, Para, List, Code, Quote, Table, Rule };

    Kind kind = Kind::Para;
    int level = 0; // headings
    std::string text; // headings, paragraphs, code, quotes
    std::vector<std::string> items; // lists
    bool ordered = false; // lists
    std::string lang; // code: the word after the opening fence, as written
    std::vector<std::vector<std::string>> rows; // tables

    friend bool operator==(const Block&, const Block&) = default;
};

// Cuts an answer into blocks. Never fails; a text of blank lines gives none.
std::vector<Block> parse(std::string_view text);

// Whether every character of a table cell is "-", ":" or a space (true when empty).
bool isSeparatorCell(std::string_view cell);
// Whether every character has the Unicode numeric property (true when empty).
bool isAllNumeric(std::string_view text);

// The text without its white space at both ends: spaces and tabs only, so that a carriage
// return stays part of its line.
std::string trimSpaces(std::string_view text);

} // namespace vimek::Markdown
