/*
 * Checks how Markdown text is split into blocks: paragraphs, headings, lists, code, quotes, tables
 * and rules. Small builders make the expected blocks, and each table case compares the whole
 * parsed list with them, so the number and order of blocks matter as well as their content. Inline
 * marks are not this parser's concern; block text is expected as plain strings.
 */
#include "ai/panel/markdown/Markdown.h"

#include <gtest/gtest.h>

using namespace vimek::Markdown;
using Kind = Block::Kind;

namespace {

Block para(std::string text)
{
    // The middle value is the heading level, which stays 0 for other kinds.
    return {Kind::Para, 0, std::move(text)};
}
Block heading(int level, std::string text)
{
    return {Kind::Heading, level, std::move(text)};
}
// The ordered flag belongs to the whole list, so a bullet followed by a numbered item must give
// two lists.
Block list(std::vector<std::string> items, bool ordered = false)
{
    Block b{Kind::List};
    b.items = std::move(items);
    b.ordered = ordered;
    return b;
}
// The text has no fence lines and no newline at its end; lang is whatever follows the opening
// fence, with a leading space kept.
Block code(std::string text, std::string lang = "")
{
    Block b{Kind::Code, 0, std::move(text)};
    b.lang = std::move(lang);
    return b;
}
Block quote(std::string text)
{
    return {Kind::Quote, 0, std::move(text)};
}
// Rows may differ in length, and the header is simply the first row.
Block table(std::vector<std::vector<std::string>> rows)
{
    Block b{Kind::Table};
    b.rows = std::move(rows);
    return b;
}
const Block rule{Kind::Rule};

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<Block> blocks;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

struct MarkdownParse : ::testing::TestWithParam<ParseCase> {};

TEST_P(MarkdownParse, Blocks)
{
    EXPECT_EQ(parse(GetParam().text), GetParam().blocks);
}

// A rule is exactly three hyphens or asterisks once outer spaces are trimmed, so "----" is a
// paragraph and "- - -" is a list item holding "- -". Headings need a space after the hashes and
// are not capped at six levels. An indented line joins the item above with one space, so "- a" and
// "   more" give "a more", while a blank line ends the list. Numbered items lose their numbers:
// "3. a" gives just "a". A fence left open runs to the end of the text.
INSTANTIATE_TEST_SUITE_P(Table, MarkdownParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}},
        ParseCase{"OnlyNewlines", "\n\n\n", {}},
        ParseCase{"TwoLinesOneParagraph", "one\ntwo", {para("one\ntwo")}},
        ParseCase{"BlankLineTwoParagraphs", "one\n\ntwo", {para("one"), para("two")}},
        ParseCase{"Heading1", "#  Title  ", {heading(1, "Title")}},
        ParseCase{"Heading7", "####### Deep", {heading(7, "Deep")}},
        ParseCase{"HashThenLetter", "#tag", {para("#tag")}},
        ParseCase{"OnlyHashes", "###", {para("###")}},
        ParseCase{"HashAlone", "#", {para("#")}},
        ParseCase{"Rules", "---\n  ***  ", {rule, rule}},
        ParseCase{"FourHyphens", "----", {para("----")}},
        ParseCase{"Underscores", "___", {para("___")}},
        ParseCase{"SpacedHyphensAreAnItem", "- - -", {list({"- -"})}},
        ParseCase{"SpacedAsterisksAreAnItem", "* * *", {list({"* *"})}},
        ParseCase{"Bullets", "- a\n* b\n\u2022 c", {list({"a", "b", "c"})}},
        ParseCase{"Numbered", "3. a\n4. b", {list({"a", "b"}, true)}},
        ParseCase{"BulletThenNumbered", "- a\n1. b", {list({"a"}), list({"b"}, true)}},
        ParseCase{"NumberedThenBullet", "1. a\n- b", {list({"a"}, true), list({"b"})}},
        ParseCase{"BlankBetweenBullets", "- a\n\n- b", {list({"a"}), list({"b"})}},
        ParseCase{"Continuation", "- a\n   more", {list({"a more"})}},
        ParseCase{"UnindentedEndsTheList", "- a\nmore", {list({"a"}), para("more")}},
        ParseCase{"IndentedBulletJoinsTheList", "- a\n  - b", {list({"a", "b"})}},
        ParseCase{"TextThenBullet", "Intro\n- a", {para("Intro"), list({"a"})}},
        ParseCase{"DecimalIsText", "3.14 is pi\nv1.2\nEnds with 1.", {para("3.14 is pi\nv1.2\nEnds with 1.")}},
        ParseCase{"ManyDigits", "123. item", {list({"item"}, true)}},
        ParseCase{"Table", "| A | B |\n|:--|--:|\n| 1 | 2 |", {table({{"A", "B"}, {"1", "2"}})}},
        ParseCase{"TableAfterParagraph", "Text\n| a |", {para("Text"), table({{"a"}})}},
        ParseCase{"TableEndsAtText", "| a |\nafter", {table({{"a"}}), para("after")}},
        ParseCase{"DoubledBars", "|| a | b ||", {table({{"a", "b"}})}},
        ParseCase{"EmptyCellsNoRow", "| a |\n|  |  |", {table({{"a"}})}},
        ParseCase{"RowsMayDiffer", "| a | b |\n| c |", {table({{"a", "b"}, {"c"}})}},
        ParseCase{"FenceKeepsLines", "```cpp\n# not a heading\n| not | a table |\n\n    indented\n```",
            {code("# not a heading\n| not | a table |\n\n    indented", "cpp")}},
        ParseCase{"FenceLanguageKeepsSpace", "``` py\nx\n```", {code("x", " py")}},
        ParseCase{"FenceClosedByMarkerWithWord", "```\nx\n```end\nafter", {code("x"), para("after")}},
        ParseCase{"UnclosedFence", "text\n```\na\nb", {para("text"), code("a\nb")}},
        ParseCase{"FenceAsLastLine", "text\n```", {para("text"), code("")}},
        ParseCase{"Quotes", "> one\n> two", {quote("one"), quote("two")}},
        ParseCase{"QuoteWithoutSpace", ">word\n>", {para(">word\n>")}},
        ParseCase{"RuleWithCarriageReturn", "---\r", {para("---\r")}},
        ParseCase{"HeadingEndsParagraph", "text\n# Head\nmore", {para("text"), heading(1, "Head"), para("more")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkdownHelpers, SeparatorCellsAndNumbers)
{
    // An empty cell passes as a separator, in keeping with the case above where a row of blank
    // cells adds nothing to the table.
    EXPECT_TRUE(isSeparatorCell(""));
    EXPECT_TRUE(isSeparatorCell(":-- -:"));
    EXPECT_FALSE(isSeparatorCell("-a-"));
    // Empty text passes because it has no character that fails, so a caller that needs at least
    // one digit must check for that itself.
    EXPECT_TRUE(isAllNumeric(""));
    EXPECT_TRUE(isAllNumeric("12"));
    EXPECT_TRUE(isAllNumeric("\u0663")); // Arabic-Indic three
    EXPECT_FALSE(isAllNumeric("1a"));
}

} // namespace
