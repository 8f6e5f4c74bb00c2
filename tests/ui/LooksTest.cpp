/*
 * Colours, metrics and geometry of the controls are computed by plain functions of scheme, size
 * and state, and these tests pin their values. Colours are built on one colour type that also
 * writes the CSS numbers, so its parsing, blending and formatting are tested first. Nothing here
 * draws.
 */
#include "ui/ButtonLook.h"
#include "ui/Color.h"
#include "ui/FieldLook.h"
#include "ui/SegmentedLook.h"
#include "ui/SwitchLook.h"
#include "ui/ThemeStylesheet.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace vimek;

TEST(Color, ParsesAndWritesHexAndCss)
{
    EXPECT_EQ(Color::parseHex("#8A6BFF")->hex(), "#8A6BFF");
    EXPECT_EQ(Color::parseHex("#8a6bff")->hex(), "#8A6BFF");
    // Rejected are an empty string, five or seven digits, and letters outside the hex range.
    for (const char* bad : {"", "#12345", "8A6BFF0", "#GG0000", "#1234567"})
        EXPECT_FALSE(Color::parseHex(bad)) << bad;
    EXPECT_EQ(themeAccent.opacity(0.7).css(), "rgba(138,107,255,0.7)");
    EXPECT_EQ(Color::grey(0, 0.035).css(), "rgba(0,0,0,0.035)");
    // Half white over black is 0.5 × 255 = 127.5 in each channel, which rounds to 128, or 80 in
    // hex.
    EXPECT_EQ(Color::grey(1, 0.5).over(Color::grey(0)).hex(), "#808080");
}

TEST(Color, CssNumbersIgnoreTheUsersLocale)
{
    // GTK sets LC_NUMERIC from the environment; a decimal comma would break every rule.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The string is copied because a later setlocale call may overwrite the buffer that the
    // pointer refers to.
    std::string saved = previous ? previous : "C";
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(cssNumber(12.5), "12.5");
    EXPECT_EQ(cssNumber(0.035), "0.035");
    EXPECT_EQ(cssNumber(30), "30");
    // A tiny negative value rounds to zero and must lose its sign too, giving "0" and not "-0".
    EXPECT_EQ(cssNumber(-0.0001), "0");
    // A length such as 1.5px written with a decimal comma would contain this text.
    EXPECT_EQ(themeStylesheet().find(",5px"), std::string::npos);
    // The locale belongs to the whole process, so it is restored before the skip below, which
    // returns from the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma installed; checked in the C locale only";
}

TEST(ButtonLook, VariantsFollowTheColourTable)
{
    const Color white = Color::grey(1);
    struct Case {
        ButtonEmphasis emphasis;
        ButtonTone tone;
        ColorScheme scheme;
        Color label;
        Color fill;
        Color hover;
        bool border;
    };
    // The destructive tone colours the label of a plain button but the fill of a prominent one. A
    // prominent normal button swaps its colours in the dark scheme, ink on near white. Only plain
    // buttons have a border.
    const Case cases[] = {
        {ButtonEmphasis::Plain, ButtonTone::Normal, ColorScheme::Light, Color::grey(0), white.opacity(0.9), white, true},
        {ButtonEmphasis::Plain, ButtonTone::Normal, ColorScheme::Dark, white, white.opacity(0.08), white.opacity(0.13), true},
        {ButtonEmphasis::Plain, ButtonTone::Destructive, ColorScheme::Dark, systemRed(ColorScheme::Dark),
            white.opacity(0.08), white.opacity(0.13), true},
        {ButtonEmphasis::Prominent, ButtonTone::Normal, ColorScheme::Light, white, themeInk, themeInk.opacity(0.86), false},
        {ButtonEmphasis::Prominent, ButtonTone::Normal, ColorScheme::Dark, themeInk, white.opacity(0.92), white, false},
        {ButtonEmphasis::Prominent, ButtonTone::Destructive, ColorScheme::Light, white, systemRed(ColorScheme::Light),
            systemRed(ColorScheme::Light).opacity(0.88), false},
        {ButtonEmphasis::Prominent, ButtonTone::Destructive, ColorScheme::Dark, white, systemRed(ColorScheme::Dark),
            systemRed(ColorScheme::Dark).opacity(0.88), false},
    };
    for (const auto& c : cases) {
        auto look = buttonLook(c.emphasis, c.tone, c.scheme);
        SCOPED_TRACE(testing::Message() << int(c.emphasis) << int(c.tone) << int(c.scheme));
        EXPECT_EQ(look.label, c.label);
        EXPECT_EQ(look.fill, c.fill);
        EXPECT_EQ(look.hoverFill, c.hover);
        EXPECT_EQ(look.border.has_value(), c.border);
    }
    // The shadow is still present in the dark scheme, only fully transparent, so the optional can
    // be dereferenced.
    EXPECT_EQ(buttonLook(ButtonEmphasis::Plain, ButtonTone::Normal, ColorScheme::Dark).shadow->color.alpha, 0);
}

TEST(ButtonLook, MetricsComeFromTheHeight)
{
    struct Case {
        ControlSize size;
        double height, font, padding;
    };
    // Five sizes share three heights: Mini equals Small, and ExtraLarge equals Large. Each step of
    // 6 in height adds 1 to the font size and 4 to the padding.
    for (const auto& c : {Case{ControlSize::Mini, 24, 11.5, 10}, Case{ControlSize::Small, 24, 11.5, 10},
             Case{ControlSize::Regular, 30, 12.5, 14}, Case{ControlSize::Large, 36, 13.5, 18},
             Case{ControlSize::ExtraLarge, 36, 13.5, 18}}) {
        auto m = buttonMetrics(c.size);
        EXPECT_EQ(m.height, c.height);
        EXPECT_EQ(m.fontSize, c.font);
        EXPECT_EQ(m.padding, c.padding);
    }
}

TEST(FieldLook, FocusChangesTheLineAndHoverOnlyTheFill)
{
    auto rest = fieldLook(ColorScheme::Light, FieldFocus::Unfocused, FieldHover::Resting);
    auto hover = fieldLook(ColorScheme::Light, FieldFocus::Unfocused, FieldHover::Hovered);
    // Focus and hover combine independently: this look takes its fill from hover and its border,
    // width and shadow from focus.
    auto both = fieldLook(ColorScheme::Light, FieldFocus::Focused, FieldHover::Hovered);
    EXPECT_DOUBLE_EQ(rest.fill.alpha, 0.92);
    EXPECT_DOUBLE_EQ(hover.fill.alpha, 1.0);
    EXPECT_EQ(hover.border, rest.border);
    EXPECT_EQ(rest.borderWidth, 1);
    EXPECT_EQ(both.fill, hover.fill);
    EXPECT_EQ(both.border, themeAccent.opacity(0.75));
    EXPECT_EQ(both.borderWidth, 1.5);
    EXPECT_EQ(both.shadow, (Shadow{themeAccent.opacity(0.22), 5, 0, 0}));
    EXPECT_EQ(fieldLook(ColorScheme::Dark, FieldFocus::Unfocused, FieldHover::Resting).shadow.color.alpha, 0);
    EXPECT_DOUBLE_EQ(fieldLook(ColorScheme::Dark, FieldFocus::Unfocused, FieldHover::Hovered).fill.alpha, 0.10);
}

TEST(SwitchLook, KnobTravelsFourteenPointsAndTrackDarkerInDark)
{
    // The argument is the switch position from 0 to 1, and 24 - 10 gives the 14 points of travel.
    EXPECT_EQ(SwitchLook::knobCentre(0), 10);
    EXPECT_EQ(SwitchLook::knobCentre(1), 24);
    EXPECT_DOUBLE_EQ(SwitchLook::trackOff(ColorScheme::Light).alpha, 0.14);
    EXPECT_DOUBLE_EQ(SwitchLook::trackOff(ColorScheme::Dark).alpha, 0.22);
    // At both ends the track must equal the plain colour exactly, with no trace of the other one
    // left by the blend.
    for (auto scheme : {ColorScheme::Light, ColorScheme::Dark}) {
        EXPECT_EQ(SwitchLook::track(scheme, 1), themeAccent);
        EXPECT_EQ(SwitchLook::track(scheme, 0), SwitchLook::trackOff(scheme));
    }
}

TEST(SegmentedLook, SegmentsShareTheWidthEqually)
{
    // An inset of 3 on each side and a gap of 2 leave 200 - 6 - 2 = 192, so each slot is 96 wide
    // and the second starts at 3 + 96 + 2 = 101.
    auto two = SegmentedLook::slots(200, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].width, 96);
    EXPECT_DOUBLE_EQ(two[1].width, 96);
    EXPECT_DOUBLE_EQ(two[0].x, 3);
    EXPECT_DOUBLE_EQ(two[1].x, 101);
    EXPECT_TRUE(SegmentedLook::slots(200, 0).empty());
    // A width of 4 is less than the insets alone, so the slot width must stop at zero instead of
    // going negative.
    for (auto slot : SegmentedLook::slots(4, 3))
        EXPECT_GE(slot.width, 0);
    EXPECT_DOUBLE_EQ(SegmentedLook::background(ColorScheme::Light).alpha, 0.06);
    EXPECT_DOUBLE_EQ(SegmentedLook::background(ColorScheme::Dark).alpha, 0.09);
    EXPECT_DOUBLE_EQ(SegmentedLook::indicator(ColorScheme::Dark).alpha, 0.16);
}
