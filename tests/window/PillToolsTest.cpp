/*
 * Checks which tools the address pill shows for a given set of facts and built-in features. Each
 * row is one call of pillToolsShown, compared as a whole.
 */
#include "window/PillTools.h"

#include <gtest/gtest.h>

namespace vimek {
namespace {

TEST(PillTools, at_rest_only_what_matters_shows_and_hover_adds_the_rest)
{
    struct Case {
        const char* name;
        PillToolFacts facts;
        PillToolFeatures features;
        PillToolsShown shown;
    };
    const PillToolFeatures all {.bookmarks = true};
    // Fields a row leaves out are false. Hover alone brings copyLink and readingMode, but only
    // with a tab; reading, bookmarked and awayFromHome each keep their own tool visible at rest.
    // The last row shows that the bookmark tool also needs its feature, even on a bookmarked page.
    const Case cases[] = {
        {"no tab, even hovered", {.hover = true}, all, {}},
        {"at rest", {.hasTab = true}, all, {}},
        {"hovered", {.hover = true, .hasTab = true}, all, {.copyLink = true, .readingMode = true, .bookmark = true}},
        {"reading at rest", {.hasTab = true, .reading = true}, all, {.readingMode = true}},
        {"bookmarked at rest", {.hasTab = true, .bookmarked = true}, all, {.bookmark = true}},
        {"pinned away from home", {.hasTab = true, .awayFromHome = true}, all, {.backToPinned = true}},
        {"everything, hovered", {.hover = true, .hasTab = true, .awayFromHome = true, .reading = true, .bookmarked = true},
            all, {true, true, true, true}},
        {"hovered without bookmarks built", {.hover = true, .hasTab = true, .bookmarked = true}, {},
            {.copyLink = true, .readingMode = true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pillToolsShown(c.facts, c.features), c.shown) << c.name;
}

} // namespace
} // namespace vimek
