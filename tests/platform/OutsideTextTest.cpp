/*
 * Checks how text from outside is made fit to show: controls and direction marks go, spaces are
 * tidied, broken bytes are replaced and long text is cut. Each case is also run through the
 * function a second time, and a last test covers very long input.
 */
#include "platform/OutsideText.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(OutsideText, drops_what_reorders_or_hides_and_cuts_with_an_ellipsis)
{
    struct Case {
        std::string text;
        std::size_t cap;
        OutsideLines lines;
        std::string shown;
    };
    // The cap includes the ellipsis: "abcdefghij" at 5 becomes four letters and "…". At 6, "abcd
    // efghij" also gives "abcd…", because the space before the cut is dropped. The text with a
    // null byte needs its length, 13, or the string would end at the null. Right-to-left text
    // comes back wrapped in an isolate pair so that it can't reorder what stands around it.
    const Case cases[] = {
        {"Green Border", 40, OutsideLines::Joined, "Green Border"},
        {"Green Border \u202Eexe.txt", 40, OutsideLines::Joined, "Green Border exe.txt"},
        {"\u2066a\u2067b\u2068c\u2069\u202Ad\u202Be\u202Cf\u202Dg\u200Eh\u200Fi\u061Cj", 40, OutsideLines::Joined,
            "abcdefghij"},
        {std::string("a\0b\x1b[31mc\x7f\xc2\x85" "d", 13), 40, OutsideLines::Joined, "ab[31mcd"},
        {"  two\n\tlines \r\n here  ", 40, OutsideLines::Joined, "two lines here"},
        {"two\nlines  \nkept", 40, OutsideLines::Kept, "two\nlines\nkept"},
        {"zero\u200Bwidth\uFEFF", 40, OutsideLines::Joined, "zerowidth"},
        {"family \U0001F468\u200D\U0001F469\u200D\U0001F467", 40, OutsideLines::Joined,
            "family \U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"bad \xff byte", 40, OutsideLines::Joined, "bad \uFFFD byte"},
        {"abcdefghij", 5, OutsideLines::Joined, "abcd\u2026"},
        {"abcd efghij", 6, OutsideLines::Joined, "abcd\u2026"},
        {"abcde", 5, OutsideLines::Joined, "abcde"},
        {"\u05E9\u05DC\u05D5\u05DD.exe", 40, OutsideLines::Joined, "\u2068\u05E9\u05DC\u05D5\u05DD.exe\u2069"},
        {"\u202E\u2066", 40, OutsideLines::Joined, ""},
    };
    for (const auto& c : cases) {
        auto shown = shownOutsideText(c.text, c.cap, c.lines);
        EXPECT_EQ(shown, c.shown) << c.text;
        // Cleaning must be stable: text already shown once keeps its single isolate pair and isn't
        // cut again.
        EXPECT_EQ(shownOutsideText(shown, c.cap, c.lines), shown) << "again: " << c.text;
    }
}

TEST(OutsideText, a_huge_text_is_cut_without_reading_all_of_it)
{
    std::string huge(200000, 'q');
    auto shown = shownOutsideText(huge, 2000, OutsideLines::Kept);
    // 1999 letters and the ellipsis make exactly the cap of 2000.
    EXPECT_EQ(shown, std::string(1999, 'q') + "\u2026");
    // Marks that are dropped still count towards how far the text is read: the cut is said.
    std::string marks;
    for (int i = 0; i < 100000; ++i)
        marks += "\u202E";
    EXPECT_EQ(shownOutsideText(marks + "tail", 10), "\u2026");
}
