/*
 * Feeds text to LineSplitter in chosen pieces and checks the lines that come out, both as a vector
 * of strings and as a LineBatch. Text without a line ending is carried into the next push, and
 * finish hands over what remains as the last line.
 */
#include "platform/LineSplitter.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(LineSplitter, LineEndingsAreFoundWhereverThePiecesBreak)
{
    struct Case {
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
    };
    // A lone \r, a lone \n and the pair \r\n each end one line. The pair may be split between
    // pieces: "a\r" then "\nb" gives a and b with no empty line between, even if an empty piece
    // comes in the middle.
    const std::vector<Case> cases = {
        {{"a\nb\n"}, {"a", "b"}},
        {{"a\r\nb\r\n"}, {"a", "b"}},
        {{"a\r", "\nb"}, {"a", "b"}},
        {{"a\rb\r\r\n"}, {"a", "b", ""}},
        {{"par", "tial\n", "\n", "end"}, {"partial", "", "end"}},
        {{"x\r", "", "\n"}, {"x"}},
        {{"a\rb\rc\nd\r\ne\rf\n\rg"}, {"a", "b", "c", "d", "e", "f", "", "g"}},
        {{"\n"}, {""}},
    };
    for (const auto& c : cases) {
        LineSplitter splitter(100);
        std::vector<std::string> lines;
        for (const auto& piece : c.pieces)
            ASSERT_TRUE(splitter.push(piece, lines));
        splitter.finish(lines);
        EXPECT_EQ(lines, c.lines) << c.pieces.front();
    }
}

TEST(LineSplitter, ALineOverTheLimitFailsTheStream)
{
    LineSplitter splitter(8);
    std::vector<std::string> lines;
    ASSERT_TRUE(splitter.push("12345678\n1234", lines));
    // The limit covers carried text too: "1234" and "56789" make 9 bytes, over the limit of 8,
    // while "12345678" just fits.
    EXPECT_FALSE(splitter.push("56789", lines));
    // The failure lasts: a line ending doesn't revive the splitter, and finish adds nothing.
    EXPECT_FALSE(splitter.push("\n", lines));
    splitter.finish(lines);
    EXPECT_EQ(lines, std::vector<std::string>{"12345678"});
}

TEST(LineSplitter, ABatchHoldsTheLinesOfOnePieceOnly)
{
    LineSplitter splitter(100);
    LineBatch batch;
    auto lines = [&] {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < batch.size(); ++i)
            all.emplace_back(batch[i]);
        return all;
    };
    std::string first = "one\ntw";
    ASSERT_TRUE(splitter.push(first, batch));
    EXPECT_EQ(lines(), std::vector<std::string>{"one"});
    std::string second = "o\r\nthree\nfo";
    // The carried "tw" and the new "o" join into "two". The batch is refilled rather than added
    // to, so "one" is gone.
    ASSERT_TRUE(splitter.push(second, batch));
    first.assign(first.size(), '#'); // the joined line is the batch's own
    EXPECT_EQ(lines(), (std::vector<std::string>{"two", "three"}));
    splitter.finish(batch);
    EXPECT_EQ(lines(), std::vector<std::string>{"fo"});
}
