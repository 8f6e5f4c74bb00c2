/*
 * Each kind of window has its own colour set, checked for readable contrast, and one stylesheet
 * carries the colours to the plates. A scanner that lists names used but not defined is tested
 * alone and also applied to that stylesheet.
 */
#include "ui/NamedColors.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(NamedColors, TextReadsOnThePlateOfEveryKindOfWindow)
{
    for (WindowKind kind : {WindowKind::Light, WindowKind::Dark, WindowKind::Private}) {
        const NamedColors colors = namedColors(kind);
        SCOPED_TRACE(namedColorName(kind, "plate"));
        EXPECT_EQ(colors.plate.alpha, 1) << "a plate is opaque";
        EXPECT_GE(contrastRatio(colors.text, colors.plate), 7.0);
        EXPECT_GE(contrastRatio(colors.secondaryText, colors.plate), 4.5);
    }
    // Black on white and a colour on itself pin the two ends of the ratio, 21 and 1.
    EXPECT_NEAR(contrastRatio(Color::grey(0), Color::grey(1)), 21, 0.01);
    EXPECT_NEAR(contrastRatio(Color::grey(0.5), Color::grey(0.5)), 1, 1e-9);
}

TEST(NamedColors, EveryPlateTakesItsColoursInEachKindOfWindow)
{
    const std::string css = namedColorsStylesheet();
    // The trailing space matters: it makes the plate a descendant of the window class in the
    // selector.
    for (const char* scope : {".vimek-light ", ".vimek-dark ", ".vimek-private "})
        for (const auto& plate : plateSelectors())
            EXPECT_NE(css.find(scope + plate), std::string::npos) << scope << plate;
    // The sheet defines every name it uses.
    EXPECT_TRUE(namedColorReferences(css).empty()) << testing::PrintToString(namedColorReferences(css));
}

TEST(NamedColors, ReferencesAreTheNamesASheetUsesButDoesNotDefine)
{
    struct Case {
        const char* css;
        std::vector<std::string> names;
    };
    // A name used twice is listed once, a name the sheet defines is left out, and rules such as
    // @import and @keyframes are not taken for colours.
    const Case cases[] = {
        {".a { color: @theme_fg_color; }", {"theme_fg_color"}},
        {".a { background: alpha(@window_bg_color, 0.9); color: @window_fg_color; }",
            {"window_bg_color", "window_fg_color"}},
        {"@define-color mine #fff;\n.a { color: @mine; border-color: @mine; }", {}},
        {"@import url(\"x.css\");\n@keyframes spin { to { opacity: 0; } }\n.a { color: @b; }\n.c { color: @b; }", {"b"}},
        {".a { color: red; }", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namedColorReferences(c.css), c.names) << c.css;
}
