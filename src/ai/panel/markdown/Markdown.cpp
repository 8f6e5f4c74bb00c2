/*
 * Cuts an answer into blocks, reading it line by line. Each line is trimmed and tested against the
 * block forms in a fixed order. Paragraph lines, list items and table rows gather in one Parse
 * state until a blank line, a line of another kind or the end of the text flushes them into the
 * result. An open fence comes before all other forms: its lines are kept untrimmed until a closing
 * fence or the end of the text.
 */
#include "ai/panel/markdown/Markdown.h"

#include <glib.h>

#include <optional>

namespace vimek::Markdown {

namespace {

constexpr std::string_view fence = "```";

// Space separators include the no-break space. A carriage return is a control character and does
// not count, nor does the error value GLib gives for broken UTF-8.
bool isSpaceCharacter(gunichar c)
{
    return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR;
}

// Wider than the digits 0 to 9: "½" and "Ⅳ" count too, so "Ⅳ. text" reads as a numbered item.
bool isNumeric(gunichar c)
{
    const auto type = g_unichar_type(c);
    return type == G_UNICODE_DECIMAL_NUMBER || type == G_UNICODE_LETTER_NUMBER || type == G_UNICODE_OTHER_NUMBER;
}

// Everything that is pending while the lines are read.
struct Parse {
    std::vector<Block> blocks;
    std::vector<std::string> paragraph;
    std::vector<std::string> items;
    // The kind of the list gathering in items; it means something only while items is not empty.
    bool ordered = false;
    std::vector<std::vector<std::string>> table;
    // Set from an opening fence to its closing one.
    std::optional<Block> code;
    std::size_t codeLines = 0; // lines of the open fence so far

    void emitParagraph()
    {
        if (paragraph.empty())
            return;
        Block block;
        block.kind = Block::Kind::Para;
        // Line breaks inside a paragraph survive: the lines "a" and "b" give "a\nb".
        for (std::size_t i = 0; i < paragraph.size(); ++i)
            block.text += (i ? "\n" : "") + paragraph[i];
        blocks.push_back(std::move(block));
        paragraph.clear();
    }
    void emitList()
    {
        if (items.empty())
            return;
        Block block;
        block.kind = Block::Kind::List;
        block.items = std::move(items);
        block.ordered = ordered;
        blocks.push_back(std::move(block));
        // A vector that was moved from by assignment is not promised to be empty, so it is cleared
        // before the next list.
        items.clear();
    }
    void emitTable()
    {
        if (table.empty())
            return;
        Block block;
        block.kind = Block::Kind::Table;
        block.rows = std::move(table);
        blocks.push_back(std::move(block));
        table.clear();
    }
    // At most one of the three holds anything here, because parse ends one kind before it starts
    // another; the order of these calls therefore does not change the order of the blocks.
    void flush()
    {
        emitParagraph();
        emitList();
        emitTable();
    }
    void add(Block::Kind kind, std::string text = {}, int level = 0)
    {
        Block block;
        block.kind = kind;
        block.text = std::move(text);
        block.level = level;
        blocks.push_back(std::move(block));
    }
    // Needs an open fence, since it dereferences code. The line count starts over so that the next
    // fence does not begin with a line break.
    void closeFence()
    {
        blocks.push_back(std::move(*code));
        code.reset();
        codeLines = 0;
    }
};

// Bars at both ends are dropped, however many there are, but inner ones all divide: "| a || b |"
// gives "a", "" and "b". A line of nothing but bars gives no cells.
std::vector<std::string> tableCells(const std::string& t)
{
    auto begin = t.find_first_not_of('|');
    auto end = t.find_last_not_of('|');
    std::vector<std::string> cells;
    if (begin == std::string::npos)
        return cells;
    const auto inner = std::string_view(t).substr(begin, end - begin + 1);
    std::size_t start = 0;
    while (true) {
        auto bar = inner.find('|', start);
        cells.push_back(trimSpaces(inner.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    return cells;
}

// The text of a numbered item ("12. text" gives "text"), or none.
std::optional<std::string> numberedItem(const std::string& t)
{
    const auto dot = t.find('.');
    // The dot must follow something, because isAllNumeric accepts an empty text, and a space must
    // follow the dot, so "3.5 km" is no item. In "12. text" the dot is at 2 and the text starts at
    // 4.
    if (dot == std::string::npos || dot == 0 || dot + 1 >= t.size() || t[dot + 1] != ' ')
        return std::nullopt;
    if (!isAllNumeric(std::string_view(t).substr(0, dot)))
        return std::nullopt;
    return t.substr(dot + 2);
}

// The text after a bullet ("- ", "* " or "• "), or none.
std::optional<std::string> bulletItem(const std::string& t)
{
    for (std::string_view bullet : {"- ", "* ", "\u2022 "}) {
        // The size is in bytes, as substr needs: the round bullet and its space take four in
        // UTF-8.
        if (t.starts_with(bullet))
            return t.substr(bullet.size());
    }
    return std::nullopt;
}

} // namespace

// Moves by whole UTF-8 characters, since a space may take several bytes, and stops at a broken
// sequence, which stays in the text.
std::string trimSpaces(std::string_view text)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end) {
        const char* next = g_utf8_find_next_char(begin, end);
        // GLib gives null when the character is the last one before the end.
        if (!next)
            next = end;
        if (!isSpaceCharacter(g_utf8_get_char_validated(begin, next - begin)))
            break;
        begin = next;
    }
    // A text of spaces only has begin at end by now, so this loop is skipped and the result is
    // empty.
    while (end > begin) {
        const char* previous = g_utf8_find_prev_char(begin, end);
        if (!previous)
            previous = begin;
        if (!isSpaceCharacter(g_utf8_get_char_validated(previous, end - previous)))
            break;
        end = previous;
    }
    return std::string(begin, static_cast<std::size_t>(end - begin));
}

bool isSeparatorCell(std::string_view cell)
{
    return cell.find_first_not_of("-: ") == std::string_view::npos;
}

bool isAllNumeric(std::string_view text)
{
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (p < end) {
        const char* next = g_utf8_find_next_char(p, end);
        if (!next)
            next = end;
        if (!isNumeric(g_utf8_get_char_validated(p, next - p)))
            return false;
        p = next;
    }
    return true;
}

std::vector<Block> parse(std::string_view text)
{
    Parse state;
    std::size_t start = 0;
    // The bound is inclusive, so "a\n" gives the lines "a" and "". After the last line start is
    // size + 1, which ends the loop, also for an empty text.
    while (start <= text.size()) {
        auto newline = text.find('\n', start);
        const auto raw = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        const auto t = trimSpaces(raw);

        if (state.code) {
            if (t.starts_with(fence)) {
                state.closeFence();
            } else {
                // The raw line keeps its indentation. The count, not an empty text, decides on the
                // line break, so code that opens with a blank line keeps it: "" and "x" give
                // "\nx".
                state.code->text += (state.codeLines++ ? "\n" : "") + std::string(raw);
            }
            continue;
        }
        if (t.starts_with(fence)) {
            state.flush();
            state.code = Block{};
            state.code->kind = Block::Kind::Code;
            state.code->lang = t.substr(fence.size());
            continue;
        }
        if (t.empty()) {
            state.flush();
            continue;
        }
        if (t.starts_with("|")) {
            state.emitParagraph();
            state.emitList();
            auto cells = tableCells(t);
            // Rows whose cells are all separators, such as "|---|:-:|", are dropped, and so is a
            // row without cells, for which this stays true.
            bool separator = true;
            for (const auto& cell : cells)
                separator = separator && isSeparatorCell(cell);
            if (!separator)
                state.table.push_back(std::move(cells));
            continue;
        }
        // A table ends at the first line that does not start with a bar.
        if (!state.table.empty())
            state.flush();

        // The count of leading hashes is the level, with no upper limit: "## Title" gives level 2
        // and "Title". "#tag" lacks the space and a bare "###" has nothing after it, so both go on
        // to the later tests.
        if (auto hashes = t.find_first_not_of('#'); hashes != 0 && hashes != std::string::npos && t[hashes] == ' ') {
            state.flush();
            state.add(Block::Kind::Heading, trimSpaces(std::string_view(t).substr(hashes)), static_cast<int>(hashes));
        } else if (t == "---" || t == "***") {
            state.flush();
            state.add(Block::Kind::Rule);
        } else if (t.starts_with("> ")) {
            // Every quote line becomes a block of its own; neighbouring ones are not joined.
            state.flush();
            state.add(Block::Kind::Quote, t.substr(2));
        } else if (auto bullet = bulletItem(t)) {
            // Changing from numbers to bullets starts a new list, while "- " and "* " items share
            // one.
            if (!state.paragraph.empty() || (state.ordered && !state.items.empty()))
                state.flush();
            state.ordered = false;
            state.items.push_back(std::move(*bullet));
        } else if (auto numbered = numberedItem(t)) {
            if (!state.paragraph.empty() || (!state.ordered && !state.items.empty()))
                state.flush();
            state.ordered = true;
            state.items.push_back(std::move(*numbered));
        } else if (!state.items.empty() && raw.starts_with("  ")) {
            // Tests the raw line because trimming removed the indentation. Indented bullets were
            // caught above, so they become items of the same flat list instead of continuing the
            // last one.
            state.items.back() += " " + t;
        } else {
            if (!state.items.empty())
                state.flush();
            state.paragraph.push_back(t);
        }
    }
    // A fence that never closes still gives its code block.
    if (state.code)
        state.closeFence();
    state.flush();
    return state.blocks;
}

} // namespace vimek::Markdown
