/*
 * Checks how an answer's inline text becomes Pango markup, and how citation marks such as [[1:
 * words]] are linked, read back, stripped and counted. The parameterised table covers the full
 * conversion, where emphasis, code, links and citations meet in one text. The plain tests cover
 * the citation functions alone, including that a quote put into a link's query comes back
 * unchanged.
 */
#include "ai/panel/markdown/Citations.h"
#include "ai/panel/markdown/InlineMarkup.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

struct InlineCase {
    // Also becomes the test's name, so it must be unique in the table and hold only characters
    // GoogleTest accepts there.
    const char* name;
    std::string text;
    std::string markup;
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const InlineCase& c, std::ostream* os)
{
    *os << c.name;
}

struct Inline : ::testing::TestWithParam<InlineCase> {};

TEST_P(Inline, Markup)
{
    EXPECT_EQ(inlineMarkup(GetParam().text), GetParam().markup);
}

// In a citation, the text before the first colon is the number and the trimmed rest is the quote.
// [[12: x]] gives host 12, q=x and a superscript 12. A number that cannot be read, as in [[two:
// x]], gives an arrow and host 1, while an empty mark counts as 1. In [[[1: x]] the mark opens at
// the first pair of brackets, so its number reads "[1" and it gets the arrow. A space is put
// before each link even where the text already has one, so "A [[12: x]]" ends up with two.
INSTANTIATE_TEST_SUITE_P(Table, Inline,
    ::testing::Values(
        InlineCase{"Plain", "Just words", "Just words"},
        InlineCase{"Emphasis", "*soft* and _also_", "<i>soft</i> and <i>also</i>"},
        InlineCase{"Strong", "**bold** and __too__", "<b>bold</b> and <b>too</b>"},
        InlineCase{"StrongAroundEmphasis", "**a *b* c**", "<b>a <i>b</i> c</b>"},
        InlineCase{"SnakeCaseStaysLiteral", "snake_case_name", "snake_case_name"},
        InlineCase{"LoneAsterisk", "2 * 3 = 6", "2 * 3 = 6"},
        InlineCase{"CodeSpanIsVerbatim", "`a *b* <c>`", "<tt>a *b* &lt;c&gt;</tt>"},
        InlineCase{"UnclosedCode", "a `b", "a `b"},
        InlineCase{"Link", "[Docs](https://x.test/?a=1&b=2)", "<a href=\"https://x.test/?a=1&amp;b=2\">Docs</a>"},
        InlineCase{"LinkWithBalancedParentheses", "[x](https://en.wikipedia.org/wiki/A_(b)) after",
            "<a href=\"https://en.wikipedia.org/wiki/A_(b)\">x</a> after"},
        InlineCase{"LinkInParentheses", "(see [x](https://a.test/p))", "(see <a href=\"https://a.test/p\">x</a>)"},
        InlineCase{"LinkWithEscapedParenthesis", "[x](https://a.test/\\))", "<a href=\"https://a.test/)\">x</a>"},
        InlineCase{"UnbalancedLinkStaysText", "[x](https://a.test/(b", "[x](https://a.test/(b"},
        InlineCase{"BlockSyntaxStays", "# not a heading - or list", "# not a heading - or list"},
        InlineCase{"ModelMarkupShownLiterally", "<b>x</b> & <span foreground=\"red\">y</span>",
            "&lt;b&gt;x&lt;/b&gt; &amp; &lt;span foreground=&quot;red&quot;&gt;y&lt;/span&gt;"},
        InlineCase{"HrefCannotBreakOut", "[x](https://a.test/\"onclick=)", "<a href=\"https://a.test/&quot;onclick=\">x</a>"},
        InlineCase{"Citation1", "Fact.[[1: the quoted words]]",
            "Fact. <a href=\"vimek-cite://1?q=the%20quoted%20words\">\u00b9</a>"},
        InlineCase{"Citation12", "A [[12: x]]", "A  <a href=\"vimek-cite://12?q=x\">\u00b9\u00b2</a>"},
        InlineCase{"WordNumber", "A[[two: x]]", "A <a href=\"vimek-cite://1?q=x\">\u2197</a>"},
        InlineCase{"DigitAndLetter", "A[[1a: x]]", "A <a href=\"vimek-cite://1?q=x\">\u2197</a>"},
        InlineCase{"EmptyMark", "A[[]]", "A <a href=\"vimek-cite://1?q=\">\u00b9</a>"},
        InlineCase{"OnlyColons", "A[[::]]", "A <a href=\"vimek-cite://1?q=\">\u00b9</a>"},
        InlineCase{"NoColon", "A[[3]]", "A <a href=\"vimek-cite://3?q=\">\u00b3</a>"},
        InlineCase{"LeadingColonDropped", "A[[:2: b]]", "A <a href=\"vimek-cite://2?q=b\">\u00b2</a>"},
        InlineCase{"QuoteKeepsFurtherColons", "A[[1: a: b]]", "A <a href=\"vimek-cite://1?q=a%3A%20b\">\u00b9</a>"},
        InlineCase{"AccentsKeptPunctuationEncoded", "A[[1: Café (grand) & co.]]",
            "A <a href=\"vimek-cite://1?q=Café%20%28grand%29%20%26%20co%2E\">\u00b9</a>"},
        InlineCase{"UnclosedMarkStays", "A[[1: x and [[2: y]] more", "A <a href=\"vimek-cite://1?q=x%20and%20%5B%5B2%3A%20y\">\u00b9</a> more"},
        InlineCase{"OpenWithoutClose", "A [[1: x and more", "A [[1: x and more"},
        // How runs of marks pair up, as answers have always been shown.
        InlineCase{"ThreeStarsOpenStrong", "***a*", "**<i>a</i>"},
        InlineCase{"StrongClosesAtFirstPair", "**a***", "<b>a</b>*"},
        InlineCase{"DoubleStarInsideEmphasisIsPassedOver", "*a **b*", "<i>a **b</i>"},
        InlineCase{"EmphasisClosesAtFirstCloser", "a *b *c* d", "a <i>b *c</i> d"},
        InlineCase{"UnderscoreClosesAfterWord", "_a_b_ c_", "<i>a_b</i> c_"},
        InlineCase{"StrongUnderscoreClosesAfterWord", "__a__b__ c__", "<b>a__b</b> c__"},
        InlineCase{"OpenersWithoutClosers", "*a *b **c **d _e _f", "*a *b **c **d _e _f"},
        InlineCase{"SpacedMarksStay", "_ a_ _b _", "_ a_ _b _"},
        InlineCase{"StrongInsideWord", "a**b**c", "a<b>b</b>c"},
        InlineCase{"EmphasisEndsInsideCode", "*a `*` b*", "<i>a `</i>` b*"},
        InlineCase{"CodeRunsPairByLength", "` a `` b `", "<tt> a `` b </tt>"},
        InlineCase{"LinkLabelStartsAtLastBracket", "[a [b](c)", "<a href=\"c\">a [b</a>"},
        InlineCase{"LinkWithSpaceStaysText", "[a](b [c](d)", "[a](b <a href=\"d\">c</a>"},
        InlineCase{"CitationAfterBracket", "[[[1: x]]", " <a href=\"vimek-cite://1?q=x\">\u2197</a>"},
        InlineCase{"ManyMarksInARow", "[[1: a]][[2: b]] [[3: c", " <a href=\"vimek-cite://1?q=a\">\u00b9</a> "
            "<a href=\"vimek-cite://2?q=b\">\u00b2</a> [[3: c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Citations, SpacesOnlyNumberGivesEmptyLabelAndHost)
{
    // A number of spaces only is not treated like the empty mark [[]], which gets 1: here label
    // and host both stay empty. The link still works, because parseCitationLink reads an empty
    // host as 1, as the next test shows.
    EXPECT_EQ(linkCitations("A[[  : x]]"), "A [](vimek-cite://?q=x)");
}

TEST(Citations, LinksParseBack)
{
    struct Case {
        std::string url;
        std::optional<CitationLink> link;
    };
    // A host that is empty or not a number, such as x7, falls back to 1, and a missing q gives an
    // empty quote. The q parameter need not come first, and its escapes are decoded as UTF-8
    // bytes, so %C3%A9 becomes one accented letter. Any other scheme gives no link at all, which
    // is how a caller tells citations from ordinary links.
    const std::vector<Case> cases = {
        {"vimek-cite://3?q=a%20b", CitationLink{3, "a b"}},
        {"vimek-cite://?q=x", CitationLink{1, "x"}},
        {"vimek-cite://", CitationLink{1, ""}},
        {"vimek-cite://x7?q=Caf%C3%A9", CitationLink{1, "Caf\u00e9"}},
        {"vimek-cite://2?other=1&q=%5B%5D", CitationLink{2, "[]"}},
        {"https://example.test/", std::nullopt},
        {"mailto:a@b.test", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCitationLink(c.url), c.link) << c.url;
    // The literal percent sign matters most here: left unencoded, it could be taken for the start
    // of an escape when read back.
    const std::string quote = "Grüße, (x) & 100% sure";
    EXPECT_EQ(parseCitationLink("vimek-cite://1?q=" + encodeCitationQuote(quote))->quote, quote);
}

TEST(Citations, StripCitations)
{
    // A mark takes the space before it along but leaves the one after, so "One. [[1: a b]] Two."
    // keeps a single space, while a mark at the start leaves " text". It runs from the first [[ to
    // the first ]], so "x [[ [[1: y]] z" loses everything between x and z. Stripping must repeat
    // until no mark is left: "a [ [[x]][y]] z" first becomes "a [[y]] z", then "a z".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"One. [[1: a b]] Two.", "One. Two."},
        {"One. [[1: a]][[2: b]]", "One."},
        {"[[1: start]] text", " text"},
        {"Open [[1: never", "Open [[1: never"},
        {"No marks", "No marks"},
        {"a [[1: x]]]] b", "a]] b"},
        {"a [[[1: x]][2: y]] b", "a[2: y]] b"},
        // Taking one mark out can make another out of what was around it.
        {"a  [[x]][[y]] b", "a b"},
        {"a [ [[x]][y]] z", "a z"},
        {"x [[ [[1: y]] z", "x z"},
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(stripCitations(text), stripped) << text;
}

TEST(Citations, CitedNumbers)
{
    // Only a mark with a colon and a whole number counts; spaces around the number and a sign are
    // accepted, so +5 gives 5 and -1 stays negative. Being a set, the result holds 3 once though
    // it is cited twice. This is stricter than linking, where [[3]] without a colon still leads to
    // 3. In the second row the mark without a colon also keeps the later [[4: y]] from being
    // counted.
    const std::vector<std::pair<std::string, std::set<int>>> cases = {
        {"a [[1: x]] b [[3: y]] c [[3: z]]", {1, 3}},
        {"a [[2]] b [[4: y]]", {}},
        {"[[+5: x]] [[-1: y]] [[ 7 : z]]", {5, -1, 7}},
        {"[[word: x]]", {}},
        {"nothing", {}},
    };
    for (const auto& [text, numbers] : cases)
        EXPECT_EQ(citedNumbers(text), numbers) << text;
}

} // namespace
