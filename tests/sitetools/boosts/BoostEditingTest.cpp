/*
 * Checks the rules behind editing a Boost: how slider values become sizes, what copy and paste
 * carry over, and what a reset leaves. Plain values go in and come out, with no widgets or
 * settings involved.
 */
#include "sitetools/boosts/BoostEditing.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

TEST(BoostEditing, TheSliderStoresTheNearestMultipleOfFive)
{
    struct Case {
        double value;
        int size;
    } cases[] = {{112, 110}, {113, 115}, {112.5, 115}, {70, 70}, {160, 160}, {101.2, 100}};
    // Halves round up: 112.5 / 5 is 22.5, which becomes 23 and so 115, while 112 gives 22.4 and
    // falls to 110.
    for (const auto& c : cases)
        EXPECT_EQ(boostSizeForSlider(c.value), c.size) << c.value;
}

TEST(BoostEditing, PastingTakesTheLookAndNeverTheScript)
{
    Boost withScript;
    withScript.dark = true;
    withScript.js = "steal()";
    auto pasted = pastedBoost(copiedBoostText(withScript));
    ASSERT_TRUE(pasted.boost);
    EXPECT_TRUE(pasted.boost->dark);
    EXPECT_EQ(pasted.boost->js, "");
    EXPECT_EQ(pasted.toast, std::optional<std::string>("Pasted the look. The script wasn't pasted."));

    Boost look;
    look.size = 120;
    auto plain = pastedBoost(copiedBoostText(look));
    EXPECT_EQ(plain.boost, look);
    EXPECT_FALSE(plain.toast);

    // The three are no text at all, text that is not JSON, and a Boost that lacks its "js" key.
    for (std::optional<std::string> bad : {std::optional<std::string>(), std::optional<std::string>("hello"),
             std::optional<std::string>(R"({"on":true,"dark":false,"font":"","size":100,"quiet":false,"css":""})")}) {
        auto none = pastedBoost(bad);
        EXPECT_FALSE(none.boost);
        EXPECT_EQ(none.toast, std::optional<std::string>("The clipboard doesn't hold a Boost."));
    }
}

TEST(BoostEditing, ResetKeepsOnlyTheSwitch)
{
    Boost b;
    b.on = false;
    b.dark = true;
    b.css = "x";
    Boost reset = resetBoost(b);
    EXPECT_FALSE(reset.on);
    // The Boost is still off, yet counts as default, because isDefault() leaves the switch out.
    EXPECT_TRUE(reset.isDefault());
    EXPECT_EQ(boostStatusLine(reset), "Off for this site");
}

} // namespace
