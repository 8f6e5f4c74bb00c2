/*
 * Checks a table of column changes against the animation curve chosen for them, once with full
 * motion and once with reduced motion. Under full motion the selection, order and pin changes get
 * springs and the space editor an ease-out. Under reduced motion the same four changes become
 * instant.
 */
#include "sidebar/ColumnMotion.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(ColumnMotion, each_change_has_its_curve_and_none_moves_with_animations_off)
{
    // Response and damping are compared for curves that are not springs too: the ease-out row
    // expects 0.18 and 1, the instant rows 0 and 1.
    const struct {
        const char* name;
        ColumnChange change;
        MotionPreference motion;
        Curve::Kind kind;
        double response;
        double damping;
    } cases[] = {
        {"selection", ColumnChange::ActiveTab, MotionPreference::Full, Curve::Kind::Spring, 0.28, 0.86},
        {"order", ColumnChange::TabOrder, MotionPreference::Full, Curve::Kind::Spring, 0.3, 0.9},
        {"pin", ColumnChange::PinnedFlags, MotionPreference::Full, Curve::Kind::Spring, 0.3, 0.9},
        {"editor", ColumnChange::EditingSpace, MotionPreference::Full, Curve::Kind::EaseOut, 0.18, 1},
        {"selection, reduced", ColumnChange::ActiveTab, MotionPreference::Reduced, Curve::Kind::Instant, 0, 1},
        {"order, reduced", ColumnChange::TabOrder, MotionPreference::Reduced, Curve::Kind::Instant, 0, 1},
        {"pin, reduced", ColumnChange::PinnedFlags, MotionPreference::Reduced, Curve::Kind::Instant, 0, 1},
        {"editor, reduced", ColumnChange::EditingSpace, MotionPreference::Reduced, Curve::Kind::Instant, 0, 1},
    };
    for (const auto& c : cases) {
        Curve curve = columnCurve(c.change, c.motion);
        EXPECT_EQ(curve.kind, c.kind) << c.name;
        EXPECT_DOUBLE_EQ(curve.response, c.response) << c.name;
        EXPECT_DOUBLE_EQ(curve.damping, c.damping) << c.name;
    }
}
