/*
 * Checks evaluateArithmetic from text to text: which inputs count as a calculation, how results
 * are rounded and written, and how nesting is bounded. Results are compared as strings where the
 * format matters and as numbers where only the value does.
 */
#include "tab/Calculator.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(Calculator, EvaluatesArithmetic)
{
    // The null rows cover more than syntax errors: a lone "5" has nothing to calculate, and
    // division by zero gives no result rather than an infinity. "(2)+3" is refused although
    // "(2+3)*4" is accepted.
    struct {
        const char* text;
        const char* result; // nullptr: not a calculation
    } const cases[] = {
        {"2+3*4", "14"},
        {"(2+3)*4", "20"},
        {"2 × 3", "6"},
        {"8 ÷ 2", "4"},
        {"7/2", "3.5"},
        {"1/3", "0.3333333333"},
        {"0.1+0.2", "0.3"},
        {"--5+1", "6"},
        {"10-2-3", "5"},
        {"2*-3", "-6"},
        {"1-5", "-4"},
        {"100000*100000*100000", "1e+15"},
        {"99999999*9999999", "999999890000001"},
        {"1000000000*1000000+0.5", "1000000000000000.5"},
        {"1/0", nullptr},
        {"0/0", nullptr},
        {"5", nullptr},
        {"(2)+3", nullptr},
        {"2*3(4)", nullptr},
        {"2+", nullptr},
        {"2+*3", nullptr},
        {"(2+3", nullptr},
        {"1.2.3+1", nullptr},
        {"+2+3", nullptr},
        {"2+3a", nullptr},
        {"2^3", nullptr},
        {"1e5+1", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto result = evaluateArithmetic(c.text);
        if (c.result)
            EXPECT_EQ(result, std::optional<std::string>(c.result)) << c.text;
        else
            EXPECT_FALSE(result) << c.text << " gave " << result.value_or("");
    }
}

TEST(Calculator, LargeAndTinyResultsReadBackAsTheSameNumber)
{
    auto big = evaluateArithmetic("1000000000*10000000");
    // A failed ASSERT leaves the test here, so the dereference below is not reached without a
    // value.
    ASSERT_TRUE(big);
    EXPECT_EQ(std::stod(*big), 1e16);
    auto tiny = evaluateArithmetic("1/3000000000");
    ASSERT_TRUE(tiny);
    // 1/3000000000 is 0.000000000333..., of which ten decimal places keep 0.0000000003, that is
    // 3e-10.
    EXPECT_EQ(std::stod(*tiny), 3e-10);
    // Rounding to ten places leaves nothing of a smaller value.
    EXPECT_EQ(evaluateArithmetic("1/30000000000"), std::optional<std::string>("0"));
}

// Pasted text can be any length; deep nesting is no arithmetic anyone types and must not
// exhaust the stack while the field evaluates it.
TEST(Calculator, DeepNestingGivesNoResultInsteadOfACrash)
{
    const size_t deep = 200000;
    EXPECT_FALSE(evaluateArithmetic("1+" + std::string(deep, '(') + "1" + std::string(deep, ')')));
    // A run of minus signs nests just as brackets do, each sign applying to the rest, so it needs
    // the bound too.
    EXPECT_FALSE(evaluateArithmetic("1+" + std::string(deep, '-') + "1"));
    EXPECT_EQ(evaluateArithmetic("1+" + std::string(40, '(') + "1" + std::string(40, ')')), "2");
    // Forty signs cancel out in pairs, leaving 1+1; an odd number would give 0.
    EXPECT_EQ(evaluateArithmetic("1+" + std::string(40, '-') + "1"), "2");
}
