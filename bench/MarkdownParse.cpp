// The answer parser against cmark on the same 200-block answer.
// Targets: Markdown::parse within 1.0x of cmark_parse_document, and parse plus inline
// markup of every block within 1.5x of cmark_markdown_to_html.

#include "ai/panel/markdown/InlineMarkup.h"
#include "ai/panel/markdown/Markdown.h"

#include <benchmark/benchmark.h>
#include <cmark.h>

#include <cstdlib>
#include <string>

using namespace vimek;

namespace {

// Two hundred blocks of the kinds a model writes, with citation marks and inline styles.
const std::string& answer()
{
    // Built on the first call and kept until the program ends, so all four benchmarks read the
    // same bytes and may hold the reference.
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 200; ++i) {
            // 200 blocks are 25 rounds of eight. Remainders 1 and 2 share a case, which makes 50
            // paragraphs and 25 of each other kind; block 10, for example, has remainder 2 and is
            // a paragraph. Each piece ends in a blank line, without which the two neighbouring
            // paragraphs would run together into one.
            switch (i % 8) {
            case 0:
                t += "## Section " + std::to_string(i) + "\n\n";
                break;
            case 1:
            case 2:
                t += "The page explains **why** the *change* matters and how `config.yaml` is read.[[1: the change "
                     "matters because]] It also links [the docs](https://docs.example.test/a?b=1).\n\n";
                break;
            case 3:
                t += "- first point with *emphasis*\n- second point [[2: copied exactly from that page]]\n- third\n\n";
                break;
            case 4:
                t += "1. Open the settings\n2. Choose **AI**\n3. Press `Save`\n\n";
                break;
            case 5:
                t += "```cpp\nint main() {\n    return 0;\n}\n```\n\n";
                break;
            case 6:
                // CommonMark has no tables, so cmark reads these lines as paragraph text, while
                // Markdown::parse has a block kind for them.
                t += "| Name | Value |\n|---|---|\n| alpha | 1 |\n| beta | 2 |\n\n";
                break;
            default:
                t += "> A quoted line from the page.\n\n";
                break;
            }
        }
        return t;
    }();
    return text;
}

void Vimek_Parse(benchmark::State& state)
{
    // The parsed result is a temporary that dies within the iteration, so the time covers freeing
    // it as well as building it.
    for (auto _ : state)
        benchmark::DoNotOptimize(Markdown::parse(answer()));
}
BENCHMARK(Vimek_Parse);

void Cmark_ParseDocument(benchmark::State& state)
{
    const auto& text = answer();
    for (auto _ : state) {
        cmark_node* document = cmark_parse_document(text.data(), text.size(), CMARK_OPT_DEFAULT);
        benchmark::DoNotOptimize(document);
        // The caller owns the tree. Freeing it inside the loop keeps memory level and matches the
        // parser above, whose result is also released on each turn.
        cmark_node_free(document);
    }
}
BENCHMARK(Cmark_ParseDocument);

void Vimek_ParseAndInline(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t size = 0;
        for (const auto& block : Markdown::parse(answer())) {
            // Text sits in a different place for each kind: a list has it in items, a table in the
            // cells of its rows, and the rest in block.text. A list of three items therefore makes
            // three inlineMarkup calls. Code and rules add nothing to the work.
            switch (block.kind) {
            case Markdown::Block::Kind::List:
                for (const auto& item : block.items)
                    size += inlineMarkup(item).size();
                break;
            case Markdown::Block::Kind::Table:
                for (const auto& row : block.rows)
                    for (const auto& cell : row)
                        size += inlineMarkup(cell).size();
                break;
            case Markdown::Block::Kind::Code:
            case Markdown::Block::Kind::Rule:
                break;
            default:
                size += inlineMarkup(block.text).size();
            }
        }
        // The summed lengths give every markup string a use, so the calls can't be dropped. No
        // whole document is put together here, as cmark does below.
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(Vimek_ParseAndInline);

void Cmark_MarkdownToHtml(benchmark::State& state)
{
    const auto& text = answer();
    for (auto _ : state) {
        char* html = cmark_markdown_to_html(text.data(), text.size(), CMARK_OPT_DEFAULT);
        benchmark::DoNotOptimize(html);
        // cmark allocates the HTML with its default allocator and hands it over, so it is released
        // with free, not delete.
        std::free(html);
    }
}
BENCHMARK(Cmark_MarkdownToHtml);

} // namespace
